// The text-export dialog's click rules and the export dialogs' proposed names.
#include "exchange/export_choices.h"

#include <gtest/gtest.h>

#include <sstream>

#include "exchange/export_proposals.h"
#include "platform/cp932_codec.h"

namespace toburi {
namespace {

// Each control as name, "x" ticked or "-" not, "e" enabled or "d" not.
std::string Dump(const TextExportDialogState &s) {
  std::ostringstream out;
  auto control = [&](const char *name, const ExportControl &c) {
    out << name << (c.checked ? "x" : "-") << (c.enabled ? "e" : "d") << " ";
  };
  // The order of these calls is the order of words in every expected state of the table below.
  control("titles", s.titles());
  control("numbers", s.numbers());
  control("bodies", s.bodies());
  control("plain", s.mode_button(TextExportMode::PlainMode));
  control("format", s.mode_button(TextExportMode::FormattedMode));
  control("wz", s.mode_button(TextExportMode::HierarchicalMode));
  control("indent", s.indent());
  // The width is a number field with no tick, so it shows only whether it is enabled.
  out << "width" << (s.width_enabled() ? "e" : "d");
  return out.str();
}

// Plays blank-separated steps in order on one state, so that each rule starts from what the
// earlier steps left. An unknown word fails the test, which keeps a mistyped step in the table
// from passing as one that changes nothing.
void Apply(TextExportDialogState &s, const std::string &steps) {
  std::istringstream in(steps);
  for (std::string step; in >> step;) {
    if (step == "plain")
      s.ChooseMode(TextExportMode::PlainMode);
    else if (step == "format")
      s.ChooseMode(TextExportMode::FormattedMode);
    else if (step == "wz")
      s.ChooseMode(TextExportMode::HierarchicalMode);
    else if (step == "titles-")
      s.SetTitles(false);
    else if (step == "titles+")
      s.SetTitles(true);
    else if (step == "numbers-")
      s.SetNumbers(false);
    else if (step == "bodies-")
      s.SetBodies(false);
    else if (step == "bodies+")
      s.SetBodies(true);
    else
      ADD_FAILURE() << "unknown step " << step;
  }
}

// The steps to play on a fresh dialog state, and the full state expected afterwards in the form
// Dump writes. Controls that should not have moved are thus checked as well.
struct ClickCase {
  const char *name;
  const char *steps;
  const char *state;
};

class ClickRules : public testing::TestWithParam<ClickCase> {};

TEST_P(ClickRules, ApplyAsClicksDo) {
  TextExportDialogState state;
  Apply(state, GetParam().steps);
  EXPECT_EQ(Dump(state), GetParam().state);
}

// The order of steps matters because the rules act on each other. In "wz plain" the hierarchical
// mode clears numbers and disables them; going back to plain enables the box again but does not
// tick it, giving "numbers-e".
INSTANTIATE_TEST_SUITE_P(
    TextExportDialog, ClickRules,
    testing::Values(
        ClickCase{"start", "", "titlesxe numbersxe bodiesxe plainxe format-e wz-e indentxd widthd"},
        ClickCase{"formatted_enables_width_and_indent", "format",
                  "titlesxe numbersxe bodiesxe plain-e formatxe wz-e indentxe widthe"},
        ClickCase{"hierarchical_forces_titles_on_numbers_off", "format wz",
                  "titlesxd numbers-d bodiesxe plain-e format-e wzxe indentxd widthd"},
        ClickCase{"plain_after_hierarchical_enables_but_keeps_numbers_off", "wz plain",
                  "titlesxe numbers-e bodiesxe plainxe format-e wz-e indentxd widthd"},
        ClickCase{"bodies_off_disables_the_forms", "bodies-",
                  "titlesxe numbersxe bodies-e plainxd format-d wz-d indentxd widthd"},
        // Clearing titles ticks bodies, which runs the bodies rule and enables the forms.
        ClickCase{"titles_off_ticks_bodies_again", "bodies- titles-",
                  "titles-e numbers-e bodiesxe plainxe format-e wz-e indentxd widthd"},
        ClickCase{"titles_off_clears_numbers", "titles-",
                  "titles-e numbers-e bodiesxe plainxe format-e wz-e indentxd widthd"},
        // Bodies off ticks titles again.
        ClickCase{"bodies_off_ticks_titles", "titles- bodies-",
                  "titlesxe numbers-e bodies-e plainxd format-d wz-d indentxd widthd"},
        // The forms' rule touches only the forms: the width keeps its state.
        ClickCase{"bodies_off_in_formatted_leaves_the_width", "format bodies-",
                  "titlesxe numbersxe bodies-e plain-d formatxd wz-d indentxe widthe"},
        ClickCase{"bodies_on_again", "bodies- bodies+",
                  "titlesxe numbersxe bodiesxe plainxe format-e wz-e indentxd widthd"}),
    [](const auto &info) { return info.param.name; });

TEST(TextExportDialog, ChoiceIsWhatTheControlsSay) {
  TextExportDialogState state;
  EXPECT_EQ(state.width(), 72);
  state.ChooseMode(TextExportMode::FormattedMode);
  // The width is held between 10 and 120, so 500 is stored as 120, and 3 further down becomes 10.
  state.SetWidth(500);
  state.SetIndent(false);
  // A copy of the settings at this moment; it has to be taken again after each change to the
  // state.
  TextExportChoice choice = state.Choice();
  EXPECT_FALSE(choice.tree_index);
  EXPECT_EQ(choice.options.mode, TextExportMode::FormattedMode);
  EXPECT_EQ(choice.options.width, 120);
  EXPECT_FALSE(choice.options.indent);
  state.SetWidth(3);
  EXPECT_EQ(state.width(), 10);
  // The forced ticks must reach the options as well as the controls: titles on and numbers off.
  state.ChooseMode(TextExportMode::HierarchicalMode);
  choice = state.Choice();
  EXPECT_TRUE(choice.options.titles);
  EXPECT_FALSE(choice.options.numbers);
  // With bodies off the choice asks for a tree index, even though the hierarchical mode is still
  // selected.
  state.SetBodies(false);
  EXPECT_TRUE(state.Choice().tree_index);
}

TEST(ImportDialog, AfterTheSelectedItemOnlyBelowTheRoots) {
  Document doc;
  // With no item selected there is nothing to import after.
  EXPECT_FALSE(ImportAfterAvailable(nullptr));
  EXPECT_FALSE(ImportAfterAvailable(doc.MainTitleItem()));
  EXPECT_FALSE(ImportAfterAvailable(doc.TrashItem()));
  // The forest takes ownership of the new item; the pointer returned refers to the item inside it.
  Item *child = doc.forest().Append(doc.WorkFolderItem(), std::make_unique<Item>("memo"));
  EXPECT_TRUE(ImportAfterAvailable(child));
}

TEST(ExportProposals, MainTitleWhenEmptyAndIndexAppended) {
  Document doc;
  // A slash in a title would split the proposed file name into folder and name, so the proposal
  // carries the full-width "／" in its place.
  doc.forest().SetTitle(doc.MainTitleItem(), cp932::EncodeFromUtf8("企画/2024"));
  ExportProposals proposals;
  EXPECT_EQ(TreeIndexProposalFor(proposals, doc), "企画／2024INDEX");
  ProposeMainTitleWhenEmpty(proposals.text, doc);
  EXPECT_EQ(proposals.text, "企画／2024");  // never a folder of that name
  // Once a name has been chosen, the main title no longer replaces it.
  proposals.text = "/home/u/plan.txt";
  ProposeMainTitleWhenEmpty(proposals.text, doc);
  EXPECT_EQ(proposals.text, "/home/u/plan.txt");
  // INDEX goes after the whole name, extension included.
  EXPECT_EQ(TreeIndexProposalFor(proposals, doc), "/home/u/plan.txtINDEX");
  {
    // The index name is in force only inside this block; on leaving it the earlier proposal
    // returns. Otherwise the next index export would add a second INDEX to the first.
    ScopedProposal index(proposals.text, TreeIndexProposalFor(proposals, doc));
    EXPECT_EQ(proposals.text, "/home/u/plan.txtINDEX");
  }
  EXPECT_EQ(proposals.text, "/home/u/plan.txt");  // a single INDEX the next time too
  proposals.html = "/x.html";
  // Empties both proposals, so the next text export starts from the main title again.
  proposals.Clear();
  EXPECT_EQ(proposals.text, "");
  EXPECT_EQ(proposals.html, "");
}

TEST(ExportProposals, HtmlExtensionFromTheSetting) {
  // Only ".htm", in upper or lower case, selects the short extension, and it comes back in lower
  // case. Anything else, such as an empty setting or "htm" without its dot, falls back to ".html".
  const std::pair<const char *, const char *> cases[] = {{".html", ".html"}, {".htm", ".htm"},
                                                         {".HTM", ".htm"},   {"", ".html"},
                                                         {"htm", ".html"},   {".txt", ".html"}};
  for (auto [setting, extension] : cases)
    EXPECT_EQ(HtmlExtension(setting), extension) << setting;
}

}  // namespace
}  // namespace toburi
