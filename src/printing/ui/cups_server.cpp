// The system's print server through libcups.
#include "printing/ui/cups_server.h"

#include <cups/cups.h>

#include <memory>

namespace toburi {
namespace {

// The printer's name and its instance, if any.
std::pair<std::string, std::string> Split(const std::string &destination) {
  // "office/duplex" gives "office" and "duplex"; without a slash the instance is empty.
  const std::size_t slash = destination.find('/');
  if (slash == std::string::npos) return {destination, {}};
  return {destination.substr(0, slash), destination.substr(slash + 1)};
}

class SystemServer : public CupsServer {
 public:
  SubmitResult PrintFile(const std::string &destination, const std::string &file,
                         const std::string &title, const Options &options) override {
    // The entries only point into the strings of options, so the loop binds by reference: copies
    // would be gone before cupsPrintFile2 reads them.
    std::vector<cups_option_t> cups_options;
    for (const auto &[name, value] : options)
      cups_options.push_back({const_cast<char *>(name.c_str()), const_cast<char *>(value.c_str())});
    const std::string printer = Split(destination).first;
    SubmitResult result;
    result.job_id = cupsPrintFile2(CUPS_HTTP_DEFAULT, printer.c_str(), file.c_str(), title.c_str(),
                                   static_cast<int>(cups_options.size()), cups_options.data());
    // The last error is read at once, because a later CUPS call on this thread would replace it.
    if (result.job_id <= 0) {
      result.status = cupsLastError();
      result.text = cupsLastErrorString();
    }
    return result;
  }

  PrinterStatus Status(const std::string &destination) override {
    const auto [printer, instance] = Split(destination);
    char uri[HTTP_MAX_URI];
    // The coding flag percent-encodes the printer name, so a space or other special character in
    // it still gives a valid URI.
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", printer.c_str());
    ipp_t *request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    static const char *const kWanted[] = {"printer-state", "printer-is-accepting-jobs",
                                          "printer-state-message"};
    ippAddStrings(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 3, nullptr,
                  kWanted);
    // cupsDoRequest frees the request itself, so only the response needs an owner, and every
    // return below releases it.
    std::unique_ptr<ipp_t, decltype(&ippDelete)> response(
        cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/"), ippDelete);
    PrinterStatus status;
    // Without a response, any error other than service unavailable leaves reach at kUnknown, which
    // PrinterTrouble does not report.
    if (!response) {
      if (cupsLastError() == IPP_STATUS_ERROR_SERVICE_UNAVAILABLE)
        status.reach = PrinterStatus::Reach::kServerUnreachable;
      return status;
    }
    const ipp_status_t answer = ippGetStatusCode(response.get());
    if (answer == IPP_STATUS_ERROR_NOT_FOUND) {
      // A printer the network announces has no queue until its first job: it is there.
      cups_dest_t *known = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(),
                                            instance.empty() ? nullptr : instance.c_str());
      // A known destination also returns with kUnknown, so the first job to it is not held back.
      // Only a name that CUPS cannot find either becomes kNoSuchPrinter.
      if (known)
        cupsFreeDests(1, known);
      else
        status.reach = PrinterStatus::Reach::kNoSuchPrinter;
      return status;
    }
    // IPP success codes end at this value, so anything above it is a failure and the attributes
    // are not read.
    if (answer > IPP_STATUS_OK_EVENTS_COMPLETE) return status;
    status.reach = PrinterStatus::Reach::kFound;
    // An attribute missing from the answer keeps its default: not stopped, accepting, no message.
    if (ipp_attribute_t *a = ippFindAttribute(response.get(), "printer-state", IPP_TAG_ENUM))
      status.stopped = ippGetInteger(a, 0) == IPP_PSTATE_STOPPED;
    if (ipp_attribute_t *a =
            ippFindAttribute(response.get(), "printer-is-accepting-jobs", IPP_TAG_BOOLEAN))
      status.accepting = ippGetBoolean(a, 0) != 0;
    if (ipp_attribute_t *a =
            ippFindAttribute(response.get(), "printer-state-message", IPP_TAG_TEXT))
      if (const char *text = ippGetString(a, 0, nullptr)) status.state_message = text;
    return status;
  }
};

}  // namespace

// The one instance is built on the first call and lasts until the program exits, so callers may
// keep the reference but must not delete it.
CupsServer &SystemCupsServer() {
  static SystemServer server;
  return server;
}

}  // namespace toburi
