/*
 * PlainPrompter answers each dialog from the front of a queue and records what it was asked. A
 * test or batch run can therefore script the answers in order and check afterwards which questions
 * came.
 */
#include "shell/Prompter.h"

namespace quelvant {

std::optional<std::string> PlainPrompter::openFile(const std::string& initialDir) {
    // The question is recorded before the queue is checked, so a dialog answered "cancelled" still
    // appears in asked. An open dialog proposes no name, so the second field stays empty.
    asked.push_back({initialDir, {}});
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> PlainPrompter::saveFile(SaveDialog, const std::string& initialDir,
                                                   const std::string& proposedName) {
    asked.push_back({initialDir, proposedName});
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<MeasuredXUnit> PlainPrompter::chooseXUnit(const std::string& path) {
    // Unit questions draw on their own queue and record, apart from the file dialogs' answers.
    unitQuestions.push_back(path);
    if (unitAnswers.empty()) return std::nullopt;
    auto answer = unitAnswers.front();
    unitAnswers.pop_front();
    return answer;
}

}  // namespace quelvant
