#include "telnet_codec.h"

namespace serial::telnet {

void Decoder::EndSubnegotiation(std::vector<Event>& events) {
    events.push_back(std::move(sub_));
    sub_ = Event();
}

void Decoder::Feed(std::span<const std::uint8_t> in, std::vector<std::uint8_t>& data,
                   std::vector<Event>& events) {
    for (const std::uint8_t b : in) {
        switch (state_) {
            case State::Data:
                if (b == kIac)
                    state_ = State::Iac;
                else
                    data.push_back(b);
                break;
            case State::Iac:
                if (b == kIac) {
                    data.push_back(kIac);
                    state_ = State::Data;
                } else if (b == kWill || b == kWont || b == kDo || b == kDont) {
                    verb_ = b;
                    state_ = State::Verb;
                } else if (b == kSb) {
                    state_ = State::SbOption;
                } else {
                    // NOP, go-ahead, data mark, break and the like: nothing for the line.
                    events.push_back(Event{Event::Kind::Command, b, {}});
                    state_ = State::Data;
                }
                break;
            case State::Verb: {
                const Event::Kind kind = verb_ == kWill   ? Event::Kind::Will
                                         : verb_ == kWont ? Event::Kind::Wont
                                         : verb_ == kDo   ? Event::Kind::Do
                                                          : Event::Kind::Dont;
                events.push_back(Event{kind, b, {}});
                state_ = State::Data;
                break;
            }
            case State::SbOption:
                sub_ = Event{Event::Kind::Subnegotiation, b, {}};
                state_ = State::SbData;
                break;
            case State::SbData:
                if (b == kIac)
                    state_ = State::SbIac;
                else if (sub_.payload.size() < kMaxSubnegotiation)
                    sub_.payload.push_back(b);
                break;
            case State::SbIac:
                if (b == kIac) {
                    if (sub_.payload.size() < kMaxSubnegotiation)
                        sub_.payload.push_back(kIac);
                    state_ = State::SbData;
                } else if (b == kSe) {
                    EndSubnegotiation(events);
                    state_ = State::Data;
                } else {
                    // A peer that forgot IAC SE: the subnegotiation ends here, and what follows
                    // IAC is a command of its own.
                    EndSubnegotiation(events);
                    state_ = State::Iac;
                    const std::uint8_t again[] = {b};
                    Feed(again, data, events);
                }
                break;
        }
    }
}

Negotiator::Negotiator(std::initializer_list<std::uint8_t> weWill,
                       std::initializer_list<std::uint8_t> theyMay) {
    for (std::uint8_t option : weWill)
        weWill_[option] = true;
    for (std::uint8_t option : theyMay)
        theyMay_[option] = true;
}

std::vector<std::uint8_t> Negotiator::Start() {
    std::vector<std::uint8_t> out;
    for (std::size_t option = 0; option < 256; ++option) {
        const auto o = static_cast<std::uint8_t>(option);
        if (weWill_[option] && us_[option] == Q::No) {
            us_[option] = Q::WantYes;
            for (std::uint8_t b : Command(kWill, o))
                out.push_back(b);
        }
        if (theyMay_[option] && him_[option] == Q::No) {
            him_[option] = Q::WantYes;
            for (std::uint8_t b : Command(kDo, o))
                out.push_back(b);
        }
    }
    return out;
}

std::vector<std::uint8_t> Negotiator::Answer(const Event& event) {
    const std::uint8_t o = event.option;
    switch (event.kind) {
        case Event::Kind::Will:
            if (him_[o] == Q::Yes)
                return {};
            if (him_[o] == Q::WantYes) {
                him_[o] = Q::Yes;
                return {};
            }
            if (!theyMay_[o])
                return Command(kDont, o);
            him_[o] = Q::Yes;
            return Command(kDo, o);
        case Event::Kind::Wont: {
            const Q was = him_[o];
            him_[o] = Q::No;
            return was == Q::Yes ? Command(kDont, o) : std::vector<std::uint8_t>{};
        }
        case Event::Kind::Do:
            if (us_[o] == Q::Yes)
                return {};
            if (us_[o] == Q::WantYes) {
                us_[o] = Q::Yes;
                return {};
            }
            if (!weWill_[o])
                return Command(kWont, o);
            us_[o] = Q::Yes;
            return Command(kWill, o);
        case Event::Kind::Dont: {
            const Q was = us_[o];
            us_[o] = Q::No;
            return was == Q::Yes ? Command(kWont, o) : std::vector<std::uint8_t>{};
        }
        case Event::Kind::Subnegotiation:
        case Event::Kind::Command:
            break;
    }
    return {};
}

void AppendEscaped(std::span<const std::uint8_t> data, std::vector<std::uint8_t>& out) {
    for (const std::uint8_t b : data) {
        out.push_back(b);
        if (b == kIac)
            out.push_back(kIac);
    }
}

std::vector<std::uint8_t> Command(std::uint8_t verb, std::uint8_t option) {
    return {kIac, verb, option};
}

std::vector<std::uint8_t> Subnegotiation(std::uint8_t option,
                                         std::span<const std::uint8_t> payload) {
    std::vector<std::uint8_t> out{kIac, kSb, option};
    AppendEscaped(payload, out);
    out.push_back(kIac);
    out.push_back(kSe);
    return out;
}

}  // namespace serial::telnet
