#pragma once

// Ctrl+C (SIGINT) as a request to stop, for a command that runs until interrupted: while an
// InterruptWatch lives, the signal only sets a flag the command looks at between its steps,
// so that what it is writing ends complete. A second Ctrl+C ends the process at once.

class InterruptWatch {
  public:
    InterruptWatch();
    ~InterruptWatch();
    InterruptWatch(const InterruptWatch&) = delete;
    InterruptWatch& operator=(const InterruptWatch&) = delete;

    bool Requested() const;
};
