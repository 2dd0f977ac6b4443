// The print server a CUPS job talks to: the system's (the local scheduler, or the one
// CUPS_SERVER or the client settings name), or a fake in tests, which then need no server.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "printing/printer_trouble.h"

namespace toburi {

class CupsServer {
 public:
  using Options = std::vector<std::pair<std::string, std::string>>;

  virtual ~CupsServer() = default;
  // Hands the file to destination ("printer" or "printer/instance") as a job named title.
  virtual SubmitResult PrintFile(const std::string &destination, const std::string &file,
                                 const std::string &title, const Options &options) = 0;
  // The destination's printer as the server describes it now.
  virtual PrinterStatus Status(const std::string &destination) = 0;
};

CupsServer &SystemCupsServer();

}  // namespace toburi
