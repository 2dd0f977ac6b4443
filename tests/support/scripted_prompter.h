// A prompter for window tests: records everything the program asked or showed, and answers
// from a script given beforehand (a missing answer is a test failure, answered with Cancel).
#pragma once

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <deque>
#include <optional>
#include <vector>

#include "platform/ui/prompter.h"

namespace toburi::test {

class ScriptedPrompter : public Prompter {
 public:
  struct Shown {
    enum class Kind { kInform, kError, kAsk, kChoose, kSave, kOpen } kind;
    QString text;  // the message, or the file dialog's title
    Buttons buttons = Buttons::kOkCancel;
    FileRequest request;
    bool busy = false;              // shown under the wait cursor (the real prompter normalises it)
    std::vector<int> offered = {};  // the file dialog's choices as shown (request.choices)
    QStringList choices = {};       // Choose: the buttons' captions
    int preferred = -1;             // Choose: the default button
  };

  // Answers for Ask, in order.
  void QueueAnswer(Answer answer) { answers_.push_back(answer); }
  // Answers for Choose (the index of the button), in order.
  void QueueChoice(int index) { choices_.push_back(index); }
  // Answers for the file dialogs, in order; nothing means the dialog was cancelled. choices,
  // when given, are the options picked in the dialog's rows of choices.
  void QueueFile(std::optional<QString> path, std::vector<int> choices = {}) {
    files_.push_back(std::move(path));
    picks_.push_back(std::move(choices));
  }

  const std::vector<Shown> &shown() const { return shown_; }
  // The texts shown, one per box or dialog, in order.
  QStringList texts() const {
    QStringList out;
    for (const Shown &s : shown_)
      out << s.text;
    return out;
  }
  bool script_exhausted() const { return exhausted_; }
  void Clear() { shown_.clear(); }

  void Inform(QWidget *, const QString &text) override {
    shown_.push_back({Shown::Kind::kInform, text, Buttons::kOkCancel, {}, Busy()});
  }
  void Error(QWidget *, const QString &text) override {
    shown_.push_back({Shown::Kind::kError, text, Buttons::kOkCancel, {}, Busy()});
  }
  Answer Ask(QWidget *, const QString &text, Buttons buttons) override {
    shown_.push_back({Shown::Kind::kAsk, text, buttons, {}, Busy()});
    if (answers_.empty()) {
      exhausted_ = true;
      return Answer::kCancel;
    }
    Answer a = answers_.front();
    answers_.pop_front();
    return a;
  }
  int Choose(QWidget *, const QString &text, const Choice &choice) override {
    shown_.push_back({Shown::Kind::kChoose,
                      text,
                      Buttons::kOkCancel,
                      {},
                      Busy(),
                      {},
                      choice.buttons,
                      choice.preferred});
    if (choices_.empty()) {
      exhausted_ = true;
      return choice.escape;
    }
    int index = choices_.front();
    choices_.pop_front();
    return index;
  }
  std::optional<QString> SaveFileName(QWidget *, const FileRequest &request) override {
    return NextFile(Shown::Kind::kSave, request);
  }
  std::optional<QString> OpenFileName(QWidget *, const FileRequest &request) override {
    return NextFile(Shown::Kind::kOpen, request);
  }

 private:
  static bool Busy() { return QGuiApplication::overrideCursor() != nullptr; }
  std::optional<QString> NextFile(Shown::Kind kind, const FileRequest &request) {
    std::vector<int> offered;
    for (const FileChoice &choice : request.choices)
      offered.push_back(choice.selected ? *choice.selected : 0);
    shown_.push_back({kind, request.title, Buttons::kOkCancel, request, Busy(), offered});
    for (FileChoice &choice : shown_.back().request.choices)
      choice.selected = nullptr;  // points into the caller, which the dialog outlives
    if (files_.empty()) {
      exhausted_ = true;
      return std::nullopt;
    }
    const bool cancelled = !files_.front().has_value();
    QString f = cancelled ? QString() : *files_.front();
    std::vector<int> picks = std::move(picks_.front());
    files_.pop_front();
    picks_.pop_front();
    if (cancelled) return std::nullopt;
    for (std::size_t i = 0; i < picks.size() && i < request.choices.size(); ++i)
      if (request.choices[i].selected) *request.choices[i].selected = picks[i];
    return f;
  }

  std::vector<Shown> shown_;
  std::deque<Answer> answers_;
  std::deque<int> choices_;
  std::deque<std::optional<QString>> files_;
  std::deque<std::vector<int>> picks_;
  bool exhausted_ = false;
};

}  // namespace toburi::test
