/*
 * Turns AD counts into mA or V and fits and solves the range calculator's line. The conversions
 * keep no state: the type or range passed in decides the factor applied to the count.
 * RangeCalculator does keep state, so its solvers answer only after a successful Fit.
 */
#include "analog_calculator.h"

#include <cmath>

namespace {

std::optional<double> Finite(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::string AnalogInputTypeText(std::uint16_t value) {
    switch (value) {
        case 0:
            return "4-20mA";
        case 1:
            return "0-5V";
        case 2:
            return "0-10V";
        default:
            return "未知";
    }
}

double AnalogFromAd4(std::optional<std::uint16_t> inputType, std::int16_t ad) {
    // The module hands the AD count over as a single-precision number.
    const double x = static_cast<float>(ad);
    if (!inputType)
        return 0.0;
    // The enum's underlying type is fixed, so casting an unlisted value such as 7 is well defined;
    // it matches no case and reaches the 0 below.
    switch (static_cast<AnalogInputType>(*inputType)) {
        case AnalogInputType::Current4To20mA:
            return 4.0 + x * 0.00390625;
        case AnalogInputType::Voltage0To5V:
            return x * 0.001220703125;
        case AnalogInputType::Voltage0To10V:
            return x * 0.00244140625;
    }
    return 0.0;
}

double AnalogFromAd8(const std::string& channelType, std::uint16_t ad) {
    if (channelType == "电流型")
        return ad * 0.0048828125;
    if (channelType == "电压型")
        return ad * 0.001220703125;
    return 0.0;
}

ConversionRange ConversionRangeFor(const std::string& deviceType) {
    struct Entry {
        const char* text;
        ConversionRange range;
    };
    static const Entry kRanges[] = {
        {"普通型4-20mA", {4.0, 20.0, 163, 819}}, {"普通型0-5V", {0.0, 5.0, 0, 1024}},
        {"普通型0-10V", {0.0, 10.0, 0, 1024}},   {"高精度4-20mA", {4.0, 20.0, 655, 3276}},
        {"高精度0-5V", {0.0, 5.0, 0, 4096}},     {"高精度0-10V", {0.0, 10.0, 0, 4096}},
    };
    for (const Entry& e : kRanges) {
        if (deviceType == e.text)
            return e.range;
    }
    return {};
}

double AnalogFromAd2(const ConversionRange& r, std::int16_t ad) {
    const double x = static_cast<float>(ad);
    // On the standard 4-20 mA range a count of 491 gives 4 + 328 × 16 / 656 = 12 mA. Counts
    // outside the two ends are extrapolated, not clamped.
    return r.low + (x - r.adLow) * (r.high - r.low) / (r.adHigh - r.adLow);
}

bool RangeCalculator::Fit(double x1, double x2, double y1, double y2) {
    // The old line goes first, so a failed fit leaves nothing of it. Both x values precede both y
    // values: Fit(4, 20, 0, 100) gives A = 6.25, B = -25.
    a_.reset();
    b_.reset();
    if (x1 == x2)
        return false;
    const std::optional<double> a = Finite((y2 - y1) / (x2 - x1));
    if (!a)
        return false;
    const std::optional<double> b = Finite(y1 - *a * x1);
    if (!b)
        return false;
    a_ = a;
    b_ = b;
    return true;
}

std::optional<double> RangeCalculator::YFromX(double x) const {
    if (!a_ || !b_)
        return std::nullopt;
    return Finite(x * *a_ + *b_);
}

std::optional<double> RangeCalculator::XFromY(double y) const {
    if (!a_ || !b_ || *a_ == 0.0)
        return std::nullopt;
    return Finite((y - *b_) / *a_);
}
