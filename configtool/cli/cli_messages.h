#pragma once

// ravelto-cli's messages in English. The commands write Chinese lines to standard error, as
// the core composes them; in English each line is looked up, whole or by its pattern
// (i18n/text_translation.h), in the translations the window uses, embedded at build time:
// ravelto-cli's own context "Cli" first, then the window's for the texts the commands share
// with it, then the pages'. A line with no translation is written as it is.

#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

std::string EnglishMessage(const std::string& line);

// A stream buffer that writes every line to `target` through EnglishMessage, a line as soon
// as it is complete, and what is left of the last one when flushed.
class EnglishLines : public std::streambuf {
  public:
    explicit EnglishLines(std::ostream& target) : target_(target) {}
    ~EnglishLines() override;

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    void WriteLine(bool complete);

    std::ostream& target_;
    std::string line_;
};
