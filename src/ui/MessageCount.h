#pragma once

#include "shell/Prompter.h"

namespace quelvant::ui {

// Passes everything on to another prompter and counts the messages shown through it: how a
// window tells that a command refused something or spoke up, whether or not it failed.
class MessageCount : public Prompter {
  public:
    explicit MessageCount(Prompter& inner) : inner_(inner) {}

    int shown() const { return shown_; }

    void message(const std::string& text) override {
        ++shown_;
        inner_.message(text);
    }
    std::optional<std::string> openFile(const std::string& initialDir) override {
        return inner_.openFile(initialDir);
    }
    std::optional<std::string> saveFile(SaveDialog dialog, const std::string& initialDir,
                                        const std::string& proposedName) override {
        return inner_.saveFile(dialog, initialDir, proposedName);
    }
    std::optional<MeasuredXUnit> chooseXUnit(const std::string& path) override {
        return inner_.chooseXUnit(path);
    }

  private:
    Prompter& inner_;
    int shown_ = 0;
};

}  // namespace quelvant::ui
