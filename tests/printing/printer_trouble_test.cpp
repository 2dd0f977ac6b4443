// What the user is told of a job handed to the print server, for each state of the server and
// the printer.
#include "printing/printer_trouble.h"

#include <gtest/gtest.h>

namespace toburi {
namespace {

using Reach = PrinterStatus::Reach;

constexpr char kUnreachable[] =
    "プリンタ「PDF」で印刷できませんでした: 印刷サーバー (CUPS) に接続できません";
constexpr char kGone[] = "プリンタ「PDF」で印刷できませんでした: このプリンタはもうありません";
constexpr char kPaused[] = "プリンタ「PDF」は一時停止中です。再開すると印刷されます。";

PrinterStatus Found(bool accepting, bool stopped, std::string message = {}) {
  return {Reach::kFound, accepting, stopped, std::move(message)};
}
PrinterStatus Only(Reach reach) {
  return {reach, true, false, {}};
}

struct Case {
  const char *name;
  SubmitResult submit;
  PrinterStatus status;  // looked up after the submission
  bool sent;
  std::string message;
};

class Submission : public testing::TestWithParam<Case> {};

TEST_P(Submission, IsToldInJapaneseNamingThePrinter) {
  const Case &c = GetParam();
  const JobOutcome outcome = JudgeSubmission("PDF", c.submit, c.status);
  EXPECT_EQ(outcome.sent, c.sent);
  EXPECT_EQ(outcome.message, c.message);
}

// What libcups says in each case: a server that is down and a printer that was removed both
// fail with status 0x500 and "No such file or directory"; only the printer's state tells.
INSTANTIATE_TEST_SUITE_P(
    Cases, Submission,
    testing::Values(
        Case{"queued", {7, 0, ""}, Found(true, false), true, ""},
        Case{"queued_on_a_paused_printer", {7, 0, ""}, Found(true, true, "Paused"), true, kPaused},
        Case{"queued_state_unknown", {7, 0, ""}, Only(Reach::kUnknown), true, ""},
        Case{"server_down",
             {0, 0x500, "No such file or directory"},
             Only(Reach::kServerUnreachable),
             false,
             kUnreachable},
        Case{"printer_removed",
             {0, 0x500, "No such file or directory"},
             Only(Reach::kNoSuchPrinter),
             false,
             kGone},
        Case{"rejecting_with_a_reason",
             {0, 0x506, "Destination \"PDF\" is not accepting jobs."},
             Found(false, false, "紙の補充中"),
             false,
             "プリンタ「PDF」で印刷できませんでした: プリンタがジョブを受け付けていません "
             "(紙の補充中)"},
        Case{"rejecting_state_unknown",
             {0, 0x506, "Destination \"PDF\" is not accepting jobs."},
             Only(Reach::kUnknown),
             false,
             "プリンタ「PDF」で印刷できませんでした: プリンタがジョブを受け付けていません "
             "(Destination \"PDF\" is not accepting jobs.)"},
        Case{"status_says_unavailable",
             {0, 0x502, "Bad file descriptor"},
             Only(Reach::kUnknown),
             false,
             kUnreachable},
        Case{"status_says_not_found",
             {0, 0x406, "The printer or class does not exist."},
             Only(Reach::kUnknown),
             false,
             kGone},
        Case{"anything_else_in_cups_words",
             {0, 0x500, "Internal error"},
             Found(true, false),
             false,
             "プリンタ「PDF」で印刷できませんでした: Internal error"},
        Case{"no_words_at_all",
             {0, 0x500, ""},
             Only(Reach::kUnknown),
             false,
             "プリンタ「PDF」で印刷できませんでした"}),
    [](const auto &info) { return std::string(info.param.name); });

// Known before the pages are drawn: only what will certainly stop the job.
TEST(PrinterTrouble, StopsAJobOnlyForCertainTroubles) {
  EXPECT_EQ(PrinterTrouble("PDF", Only(Reach::kServerUnreachable)), kUnreachable);
  EXPECT_EQ(PrinterTrouble("PDF", Only(Reach::kNoSuchPrinter)), kGone);
  EXPECT_EQ(PrinterTrouble("PDF", Found(false, false, "Rejecting Jobs")),
            "プリンタ「PDF」で印刷できませんでした: プリンタがジョブを受け付けていません "
            "(Rejecting Jobs)");
  EXPECT_EQ(PrinterTrouble("PDF", Found(false, false)),
            "プリンタ「PDF」で印刷できませんでした: プリンタがジョブを受け付けていません");
  // A paused printer still takes the job; a state not learnt lets the job try.
  EXPECT_EQ(PrinterTrouble("PDF", Found(true, true, "Paused")), "");
  EXPECT_EQ(PrinterTrouble("PDF", Only(Reach::kUnknown)), "");
  // The printer is named as the print dialog named it, instance and all.
  EXPECT_EQ(PrinterTrouble("PDF/draft", Only(Reach::kNoSuchPrinter)),
            "プリンタ「PDF/draft」で印刷できませんでした: このプリンタはもうありません");
}

}  // namespace
}  // namespace toburi
