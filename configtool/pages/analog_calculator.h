#pragma once

// The arithmetic of the signal-module pages: analog values from AD counts, and the range
// calculator's straight line Y = AX + B. Plain functions, so that every conversion can be
// checked against a table without a device.

#include <cstdint>
#include <optional>
#include <string>

// What the four-channel input module reports in register 16; any other value is unknown.
enum class AnalogInputType : std::uint16_t {
    Current4To20mA = 0,
    Voltage0To5V = 1,
    Voltage0To10V = 2
};

// The text the input-type row shows for a register value: "4-20mA", "0-5V", "0-10V", "未知".
std::string AnalogInputTypeText(std::uint16_t value);

// The four-channel module: 4 + AD / 256 mA, 5 × AD / 4096 V or 10 × AD / 4096 V; an unknown
// type (or none read yet) converts to 0.
double AnalogFromAd4(std::optional<std::uint16_t> inputType, std::int16_t ad);

// The eight-channel module by the text of its channel's type combo: "电流型" 20 × AD / 4096 mA,
// "电压型" 5 × AD / 4096 V, anything else 0.
double AnalogFromAd8(const std::string& channelType, std::uint16_t ad);

// The two-channel module: the analog range and the AD counts at its two ends.
struct ConversionRange {
    double low = 4.0;
    double high = 20.0;
    std::uint16_t adLow = 163;
    std::uint16_t adHigh = 819;
};

// The range of a device type by its exact text; a text that names no type is the standard
// 4-20 mA module.
ConversionRange ConversionRangeFor(const std::string& deviceType);

// Linear interpolation between the two ends of the range.
double AnalogFromAd2(const ConversionRange& range, std::int16_t ad);

// Y = AX + B through (x1, y1) and (x2, y2). A and B are unknown until a line has been fitted;
// two points with the same x fit no line and leave them unknown. The solvers answer nothing
// while there is no line, and X from Y nothing while A is 0 (every X gives the same Y); a
// result beyond what a double holds is no answer either.
class RangeCalculator {
  public:
    // False when the points fit no line (x1 = x2, or a slope beyond a double): A and B are
    // then unknown.
    bool Fit(double x1, double x2, double y1, double y2);

    std::optional<double> A() const { return a_; }
    std::optional<double> B() const { return b_; }

    std::optional<double> YFromX(double x) const;
    std::optional<double> XFromY(double y) const;

  private:
    std::optional<double> a_;
    std::optional<double> b_;
};
