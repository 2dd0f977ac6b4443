// What the PDF's text layer must say in place of what Qt's PDF writer will put there, from the
// glyphs a print canvas drew.
#pragma once

#include "printing/pdf_text_layer.h"
#include "printing/ui/text_measurer.h"

namespace toburi {

// For each glyph drawn whose font maps a lower code point to it as well (Qt names a glyph by
// the lowest one), that code point mapped to the character drawn. A code point that is itself
// among the characters drawn is never replaced.
CodePointFixes TextLayerFixes(const TextMeasurer &measurer);

}  // namespace toburi
