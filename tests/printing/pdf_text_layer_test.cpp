// The ToUnicode rewrite on small PDFs laid out as Qt writes them.
#include "printing/pdf_text_layer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace toburi {
namespace {

// A PDF of the given object bodies (object n is bodies[n - 1]) with its cross-reference table.
std::string MakePdf(const std::vector<std::string> &bodies) {
  std::string pdf = "%PDF-1.4\n%\xe2\xe3\n";
  std::vector<std::size_t> offsets;
  for (std::size_t i = 0; i < bodies.size(); ++i) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(i + 1) + " 0 obj\n" + bodies[i] + "endobj\n";
  }
  const std::size_t xref = pdf.size();
  pdf += "xref\n0 " + std::to_string(bodies.size() + 1) + "\n0000000000 65535 f \n";
  for (std::size_t offset : offsets) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
    pdf += entry;
  }
  pdf += "trailer\n<<\n/Size " + std::to_string(bodies.size() + 1) +
         "\n/Root 1 0 R\n>>\nstartxref\n" + std::to_string(xref) + " \n%%EOF\n";
  return pdf;
}

std::string Stream(const std::string &data) {
  return "<< /Length " + std::to_string(data.size()) + " >>\nstream\n" + data + "\nendstream\n";
}

std::string CMap(const std::string &ranges) {
  return "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
         "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n" +
         ranges + "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
}

std::string Font(int to_unicode) {
  return "<< /Type /Font\n/Subtype /Type0\n/BaseFont /Sample\n/Encoding /Identity-H\n"
         "/ToUnicode " +
         std::to_string(to_unicode) + " 0 R>>\n";
}

std::string Applied(const std::string &pdf, const PdfTailPatch &patch) {
  return pdf.substr(0, patch.offset) + patch.bytes;
}

// Every object the table names starts where the table says, and startxref names the table.
void ExpectConsistent(const std::string &pdf, int objects) {
  const std::size_t at = pdf.rfind("startxref\n");
  ASSERT_NE(at, std::string::npos);
  const std::size_t xref = std::stoul(pdf.substr(at + 10));
  ASSERT_EQ(pdf.substr(xref, 5), "xref\n");
  std::size_t line = pdf.find('\n', xref + 5) + 1;  // past "0 N"
  for (int n = 0; n <= objects; ++n, line += 20) {
    const std::string entry = pdf.substr(line, 20);
    if (n == 0) {
      EXPECT_EQ(entry, "0000000000 65535 f \n");
      continue;
    }
    const std::size_t offset = std::stoul(entry.substr(0, 10));
    EXPECT_EQ(pdf.substr(offset, std::to_string(n).size() + 6), std::to_string(n) + " 0 obj")
        << "object " << n;
  }
  EXPECT_EQ(pdf.substr(line, 7), "trailer");
}

// The code each character code maps to, as a reader would take it from the map.
std::string MapOf(const std::string &pdf) {
  std::string out;
  for (std::size_t at = pdf.find("beginbfchar"); at != std::string::npos;
       at = pdf.find("beginbfchar", at + 1)) {
    const std::size_t end = pdf.find("endbfchar", at);
    out += pdf.substr(at + 12, end - at - 12);
  }
  return out;
}

TEST(PdfTextLayer, MapsRewrittenAndTheTableMovedWithThem) {
  // A radical where a kanji was drawn, in a list, in a linear range and on its own; the
  // second font's map needs nothing.
  const std::string pdf = MakePdf({
      "<< /Type /Catalog >>\n",
      Font(3),
      Stream(CMap("3 beginbfrange\n<0000> <0000> <0000>\n"
                  "<0001> <0003> [<2F6C> <6A19> <0009> ]\n"
                  "<0004> <000D> <2F00>\n<000E> <000E> <2F47>\nendbfrange\n")),
      Font(5),
      Stream(CMap("1 beginbfrange\n<0001> <0002> [<0041> <0042> ]\nendbfrange\n")),
      "<< /Producer (after the maps) >>\n",
  });
  const CodePointFixes fixes{
      {0x2F6C, 0x76EE}, {0x0009, 0x0020}, {0x2F00, 0x4E00}, {0x2F01, 0x4E28}, {0x2F47, 0x65E5}};
  std::optional<PdfTailPatch> patch = FixToUnicodeMaps(pdf, fixes);
  ASSERT_TRUE(patch);
  EXPECT_EQ(patch->offset, pdf.find("3 0 obj"));
  const std::string fixed = Applied(pdf, *patch);
  ExpectConsistent(fixed, 6);
  EXPECT_EQ(MapOf(fixed),
            "<0000> <0000>\n<0001> <76EE>\n<0002> <6A19>\n<0003> <0020>\n<0004> <4E00>\n"
            "<0005> <4E28>\n<0006> <2F02>\n<0007> <2F03>\n<0008> <2F04>\n<0009> <2F05>\n"
            "<000A> <2F06>\n<000B> <2F07>\n<000C> <2F08>\n<000D> <2F09>\n<000E> <65E5>\n");
  // The stream's length is what it holds; the untouched map and what follows are as they were.
  const std::size_t stream = fixed.find("3 0 obj\n<< /Length ");
  const std::size_t data = fixed.find("stream\n", stream) + 7;
  EXPECT_EQ(fixed.substr(data + std::stoul(fixed.substr(stream + 19)), 11), "\nendstream\n");
  EXPECT_NE(fixed.find("[<0041> <0042> ]"), std::string::npos);
  EXPECT_NE(fixed.find("<< /Producer (after the maps) >>"), std::string::npos);
  EXPECT_EQ(fixed.substr(fixed.size() - 6), "%%EOF\n");
}

TEST(PdfTextLayer, NothingToDoLeavesTheFile) {
  const std::string pdf = MakePdf({Font(2), Stream(CMap("1 beginbfrange\n<0001> <0001> "
                                                        "<2F6C>\nendbfrange\n"))});
  EXPECT_FALSE(FixToUnicodeMaps(pdf, {}));
  EXPECT_FALSE(FixToUnicodeMaps(pdf, {{0x2F00, 0x4E00}}));
  EXPECT_TRUE(FixToUnicodeMaps(pdf, {{0x2F6C, 0x76EE}}));
  // Files not laid out as expected are left alone.
  for (const std::string &broken : {
           pdf.substr(0, pdf.find("startxref")),         // no table
           MakePdf({Font(7)}),                           // no such object
           MakePdf({Font(1)}),                           // not a stream
           MakePdf({Font(2), Stream("<0001> <2F6C>")}),  // not a character map
           MakePdf({Font(2), Stream(CMap("1 beginbfrange\n<0001> <0001> <2F6C"))}),  // cut off
       })
    EXPECT_FALSE(FixToUnicodeMaps(broken, {{0x2F6C, 0x76EE}}));
}

TEST(PdfTextLayer, ACompleteFileEndsWithItsTableAndTheEndMark) {
  const std::string pdf = MakePdf({"<< /Type /Catalog >>\n"});
  EXPECT_TRUE(PdfIsComplete(pdf));
  EXPECT_TRUE(PdfIsComplete(pdf + "\n"));
  EXPECT_FALSE(PdfIsComplete(pdf.substr(0, pdf.size() - 2)));
  EXPECT_FALSE(PdfIsComplete(pdf.substr(0, pdf.find("xref"))));
  EXPECT_FALSE(PdfIsComplete(""));
}

}  // namespace
}  // namespace toburi
