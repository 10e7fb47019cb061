#pragma once
// Answers the window's dialogs from a queue and records every request and
// message, in place of a user.
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "app/dialogs.h"
#include "app/disk_file_dialog.h"

namespace tavlin {

class FakeDialogs : public Dialogs {
 public:
  struct Message {
    bool error;
    QString caption, text;
  };

  // Answers in order; with the queue empty a dialog counts as cancelled.
  std::deque<std::optional<FileChoice>> answers;
  std::vector<FileDialogRequest> opened, saved;
  std::vector<Message> messages;
  // Yes-or-no questions answered in order; with the queue empty, no.
  std::deque<bool> questionAnswers;
  std::vector<Message> questions;
  // Runs as a file dialog opens; may throw, as a failing dialog or system would.
  std::function<void()> onFileDialog;
  // Disk file lists answered in order (a row, or nullopt for Cancel); with
  // the queue empty, cancelled. With `workDiskFileDialog` set, the real list
  // is built and shown instead and it works the list as a user would.
  std::deque<std::optional<int>> diskFileAnswers;
  std::vector<DiskFileRequest> diskFileLists;
  std::function<void(DiskFileDialog&)> workDiskFileDialog;

  std::optional<FileChoice> openFile(QWidget*, const FileDialogRequest& request) override {
    opened.push_back(request);
    return next();
  }
  std::optional<FileChoice> saveFile(QWidget*, const FileDialogRequest& request) override {
    saved.push_back(request);
    return next();
  }
  void error(QWidget*, const QString& caption, const QString& message) override {
    messages.push_back({true, caption, message});
  }
  void warning(QWidget*, const QString& caption, const QString& message) override {
    messages.push_back({false, caption, message});
  }
  bool question(QWidget*, const QString& caption, const QString& message) override {
    questions.push_back({false, caption, message});
    if (questionAnswers.empty()) return false;
    const bool yes = questionAnswers.front();
    questionAnswers.pop_front();
    return yes;
  }
  std::optional<int> chooseDiskFile(QWidget* parent, const DiskFileRequest& request) override {
    diskFileLists.push_back(request);
    if (workDiskFileDialog) {
      DiskFileDialog dialog(request, parent);
      dialog.show();
      workDiskFileDialog(dialog);
      return dialog.choice();
    }
    if (diskFileAnswers.empty()) return std::nullopt;
    const auto answer = diskFileAnswers.front();
    diskFileAnswers.pop_front();
    return answer;
  }

 private:
  std::optional<FileChoice> next() {
    if (onFileDialog) onFileDialog();
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

}  // namespace tavlin
