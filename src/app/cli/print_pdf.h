// print-pdf is the one toburi-cli command that needs Qt (its PDF writer and fonts). It runs in
// a program of its own, toburi-print-pdf, so that toburi-cli and its other commands start
// without loading any Qt library; both programs show the same usage line.
#pragma once

namespace toburi::cli {

inline constexpr char kPrintPdfUsage[] =
    "print-pdf [--no-main-title] [--no-titles] [--no-numbers] [--no-bodies] "
    "[--no-page-numbers] [--page-break] [--indent] [--indent-width MM] [--top-margin MM] "
    "[--left-margin MM] [--line-pitch PCT] [--paper A4|B5|A5|Letter] [--tab-width N] DOC OUT.pdf";

}  // namespace toburi::cli
