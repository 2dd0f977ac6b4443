// What the print server says of a job handed to it and of its printer, put as the user is
// told it: in Japanese, naming the printer.
#pragma once

#include <string>

namespace toburi {

// IPP status codes the messages tell apart.
namespace ipp {
inline constexpr int kNotFound = 0x0406;
inline constexpr int kServiceUnavailable = 0x0502;
inline constexpr int kNotAcceptingJobs = 0x0506;
}  // namespace ipp

// A printer as the print server describes it.
struct PrinterStatus {
  enum class Reach {
    kFound,
    kServerUnreachable,  // no print server answers
    kNoSuchPrinter,      // the server answers and has no such printer
    kUnknown             // the question itself failed otherwise
  } reach = Reach::kUnknown;
  bool accepting = true;      // takes jobs (not rejecting them)
  bool stopped = false;       // paused: takes jobs and holds them
  std::string state_message;  // the server's words on the printer's state, UTF-8
};

// The answer to handing a job over.
struct SubmitResult {
  int job_id = 0;    // > 0: the job is queued
  int status = 0;    // the IPP status of a failure
  std::string text;  // the server's words for it, UTF-8
};

// What the user is told after the job was handed over: a failure, or for a job that went out,
// a notice (a paused printer holds it), or nothing.
struct JobOutcome {
  bool sent = false;
  std::string message;
};

// The trouble that would stop a job to printer before it is drawn; empty when none is known.
std::string PrinterTrouble(const std::string &printer, const PrinterStatus &status);

// The job to printer after submit, with the printer's status looked up after it.
JobOutcome JudgeSubmission(const std::string &printer, const SubmitResult &submit,
                           const PrinterStatus &status);

}  // namespace toburi
