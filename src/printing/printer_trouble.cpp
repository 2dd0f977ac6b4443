// Printer troubles in words.
#include "printing/printer_trouble.h"

#include "platform/io_error.h"

namespace toburi {
namespace {

constexpr char kCannotPrint[] = "プリンタ「%s」で印刷できませんでした: ";
constexpr char kPaused[] = "プリンタ「%s」は一時停止中です。再開すると印刷されます。";

// The reason is appended after formatting, so a percent sign in the server's own words is never
// read as a placeholder.
std::string CannotPrint(const std::string &printer, const std::string &reason) {
  return FormatMessage(kCannotPrint, printer) + reason;
}

// The server's own words in brackets after ours, when it said any.
std::string WithServerWords(std::string reason, const std::string &words) {
  if (!words.empty()) reason += " (" + words + ")";
  return reason;
}

std::string ServerUnreachable(const std::string &printer) {
  return CannotPrint(printer, "印刷サーバー (CUPS) に接続できません");
}

std::string Gone(const std::string &printer) {
  return CannotPrint(printer, "このプリンタはもうありません");
}

std::string NotAccepting(const std::string &printer, const std::string &words) {
  return CannotPrint(printer, WithServerWords("プリンタがジョブを受け付けていません", words));
}

}  // namespace

// An empty result lets the job go ahead. That covers a paused printer, which still queues jobs,
// and kUnknown, where a failed query proves nothing against the printer.
std::string PrinterTrouble(const std::string &printer, const PrinterStatus &status) {
  switch (status.reach) {
    case PrinterStatus::Reach::kServerUnreachable:
      return ServerUnreachable(printer);
    case PrinterStatus::Reach::kNoSuchPrinter:
      return Gone(printer);
    case PrinterStatus::Reach::kFound:
      if (!status.accepting) return NotAccepting(printer, status.state_message);
      return {};
    case PrinterStatus::Reach::kUnknown:
      return {};
  }
  return {};
}

JobOutcome JudgeSubmission(const std::string &printer, const SubmitResult &submit,
                           const PrinterStatus &status) {
  // A positive job id settles it: the job counts as sent whatever status says, and status can only
  // add the paused notice. Job 12 on a found, stopped printer gives true with kPaused.
  if (submit.job_id > 0) {
    if (status.reach == PrinterStatus::Reach::kFound && status.stopped)
      return {true, FormatMessage(kPaused, printer)};
    return {true, {}};
  }
  // The printer's state tells more than the failed request: a server that is down fails
  // with whatever the connection said ("No such file or directory").
  if (std::string trouble = PrinterTrouble(printer, status); !trouble.empty())
    return {false, trouble};
  // Reached only when the printer's state explained nothing. With reach kUnknown and status
  // 0x0506, for example, the user reads that the printer takes no jobs, followed by submit.text in
  // brackets.
  switch (submit.status) {
    case ipp::kServiceUnavailable:
      return {false, ServerUnreachable(printer)};
    case ipp::kNotFound:
      return {false, Gone(printer)};
    case ipp::kNotAcceptingJobs:
      return {false, NotAccepting(printer, submit.text)};
    default:
      // kCannotPrint ends in a colon, so without server words a sentence of its own is used.
      if (submit.text.empty())
        return {false, FormatMessage("プリンタ「%s」で印刷できませんでした", printer)};
      return {false, CannotPrint(printer, submit.text)};
  }
}

}  // namespace toburi
