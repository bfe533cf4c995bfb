#include "interrupt.h"

#include <csignal>

namespace {

volatile std::sig_atomic_t interrupted = 0;
void (*previous)(int) = SIG_DFL;

extern "C" void OnInterrupt(int number) {
    // A second Ctrl+C is not held up behind a slow device: it ends the process as usual.
    if (interrupted != 0) {
        std::signal(number, SIG_DFL);
        std::raise(number);
        return;
    }
    interrupted = 1;
}

}  // namespace

InterruptWatch::InterruptWatch() {
    interrupted = 0;
    previous = std::signal(SIGINT, OnInterrupt);
}

InterruptWatch::~InterruptWatch() {
    std::signal(SIGINT, previous == SIG_ERR ? SIG_DFL : previous);
}

bool InterruptWatch::Requested() const {
    return interrupted != 0;
}
