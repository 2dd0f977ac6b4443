// The recovery folder's place, the info beside each copy, the listing, and file fingerprints.
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "recovery/disk_fingerprint.h"
#include "recovery/recovery_files.h"

namespace toburi::recovery {
namespace {

using test::TempDir;

// One setting of the two variables and the folder that must follow from it. An empty string stands
// for a variable that is not set, and an expected folder ends in a slash unless there is none.
struct FolderCase {
  const char *name;
  const char *state_home;
  const char *home;
  const char *expected;
};

class Folder : public testing::TestWithParam<FolderCase> {};

TEST_P(Folder, FollowsTheStateHome) {
  const FolderCase &c = GetParam();
  EXPECT_EQ(RecoveryFolderFor(c.state_home, c.home), c.expected);
}

// A slash at the end of either variable is not doubled: "/s/" gives "/s/toburi/recovery/". A
// relative state home is passed over in favour of the home folder. With neither set the result is
// empty, not a path relative to the current folder.
INSTANTIATE_TEST_SUITE_P(
    Cases, Folder,
    testing::Values(FolderCase{"set", "/s/state", "/home/u", "/s/state/toburi/recovery/"},
                    FolderCase{"set_with_slash", "/s/", "/home/u", "/s/toburi/recovery/"},
                    FolderCase{"unset", "", "/home/u", "/home/u/.local/state/toburi/recovery/"},
                    FolderCase{"relative_is_unset", "state", "/home/u/",
                               "/home/u/.local/state/toburi/recovery/"},
                    FolderCase{"nowhere", "", "", ""}),
    [](const auto &info) { return std::string(info.param.name); });

class Files : public TempDir {
 protected:
  // Only the path; the folder does not exist until a test makes it.
  std::string folder() const { return folder_.path() + "/recovery/"; }
};

TEST_F(Files, FolderIsMadeForTheUserAlone) {
  // Asks for a folder one level further down, so that folder() is made on the way as a parent. The
  // mode checked below is that of the parent.
  ASSERT_TRUE(MakeRecoveryFolder(folder() + "deeper/"));
  struct stat st {};
  ASSERT_EQ(::stat(folder().c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  int error = 0;
  Write("file", "x");
  // A regular file already has this name, so no folder can be made there and the error number must
  // be set.
  EXPECT_FALSE(MakeRecoveryFolder(Path("file") + "/", &error));
  EXPECT_NE(error, 0);
}

TEST_F(Files, InfoKeepsAnyDocumentName) {
  RecoveryInfo info;
  info.owner = ProcessOwner{42, "host", "boot", 777};
  // The backslash stands before an n on purpose: if it were not escaped itself, "\name" would be
  // read back with a line break in it. The real line breaks must not end the entry early.
  info.document = "/tmp/odd\\name\nwith line\rbreaks.tbr";
  info.selection = 12;
  info.disk = DiskFingerprint{5, 1234567890123, 8, 99};
  std::optional<RecoveryInfo> back = ParseInfo(InfoText(info));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->owner, info.owner);
  EXPECT_EQ(back->document, info.document);
  EXPECT_EQ(back->selection, 12);
  EXPECT_EQ(back->disk, info.disk);

  // A missing fingerprint has to come back as none, not as one filled with zeros.
  info.disk.reset();
  info.document = "NonTitled";
  back = ParseInfo(InfoText(info));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->disk, std::nullopt);
  EXPECT_EQ(back->document, "NonTitled");
}

TEST_F(Files, InfoCutShortOrForeignIsNone) {
  RecoveryInfo info;
  info.owner = ProcessOwner{42, "host", "boot", 777};
  info.document = "/d.tbr";
  const std::string text = InfoText(info);
  EXPECT_EQ(ParseInfo(text.substr(0, text.size() - 3)), std::nullopt);
  // Only the first line is exchanged and all the rest stays valid, so it is the heading alone that
  // makes the text foreign.
  EXPECT_EQ(ParseInfo("TOBURI lock 1\n" + text.substr(text.find('\n') + 1)), std::nullopt);
  EXPECT_EQ(ParseInfo(""), std::nullopt);
}

TEST_F(Files, ListingGroupsCopiesWithTheirInfo) {
  ASSERT_TRUE(MakeRecoveryFolder(folder()));
  RecoveryInfo info;
  info.owner = ProcessOwner{42, "host", "boot", 777};
  info.document = "/d.tbr";
  test::WriteBytes(folder() + "a.tbr", "copy");
  test::WriteBytes(folder() + "a.info", InfoText(info));
  test::WriteBytes(folder() + "b.info", "garbage");
  test::WriteBytes(folder() + "c.tbr", "copy without info");
  // A temporary of an unfinished write, a copy set aside under a longer name, a lock and an
  // unrelated file. None may add an entry to the three keys a, b and c.
  for (const char *ignored : {".a.tbr.Xy12ab", "d.tbr.damaged", "0123abcd.lock", "notes.txt"})
    test::WriteBytes(folder() + ignored, "x");

  std::vector<FoundRecovery> found = ListRecoveries(folder());
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0].key, "a");
  EXPECT_TRUE(found[0].has_copy && found[0].has_info && found[0].info);
  EXPECT_GT(found[0].copy_time, 0);
  EXPECT_EQ(found[1].key, "b");
  // has_info says that the file is there, while info is set only if it could be parsed. The
  // garbage in b.info gives the first without the second.
  EXPECT_TRUE(!found[1].has_copy && found[1].has_info && !found[1].info);
  EXPECT_EQ(found[2].key, "c");
  EXPECT_TRUE(found[2].has_copy && !found[2].has_info);
  EXPECT_TRUE(ListRecoveries(folder() + "missing/").empty());
}

TEST_F(Files, KeysOfOneProgramDifferByTime) {
  ProcessOwner self{42, "my host.local", "b", 1};
  // The blank and the dot of the host name both become underscores, followed by the process id and
  // the time.
  EXPECT_EQ(NewRecoveryKey(self, 1700000000123), "my_host_local-42-1700000000123");
  EXPECT_NE(NewRecoveryKey(self, 1), NewRecoveryKey(self, 2));
}

TEST_F(Files, FingerprintSeesRewritesReplacementsAndTouches) {
  const std::string doc = Write("d.tbr", "first");
  const std::optional<DiskFingerprint> known = DiskFingerprint::Of(doc);
  ASSERT_TRUE(known);
  EXPECT_FALSE(ChangedOnDisk(known, DiskFingerprint::Of(doc)));

  // The size goes from 5 bytes to 11, so the change shows even if both writes fall on the same
  // clock tick.
  Write("d.tbr", "longer text");  // rewritten in place
  EXPECT_TRUE(ChangedOnDisk(known, DiskFingerprint::Of(doc)));

  Write("d.tbr", "first");
  // Leaves the access time alone and puts the modification time back to the nanosecond. For
  // example, 1500000000 ns is split into 1 s and 500000000 ns.
  timespec times[2] = {{0, UTIME_OMIT},
                       {known->mtime_ns / 1000000000, known->mtime_ns % 1000000000}};
  ASSERT_EQ(::utimensat(AT_FDCWD, doc.c_str(), times, 0), 0);
  EXPECT_FALSE(ChangedOnDisk(known, DiskFingerprint::Of(doc)));  // same size and time
  times[1].tv_sec += 5;
  ASSERT_EQ(::utimensat(AT_FDCWD, doc.c_str(), times, 0), 0);
  EXPECT_TRUE(ChangedOnDisk(known, DiskFingerprint::Of(doc)));  // touched

  // Replaced by another file renamed over it, as editors and sync clients do.
  const std::optional<DiskFingerprint> now = DiskFingerprint::Of(doc);
  Write("new.tbr", "first");
  std::filesystem::rename(Path("new.tbr"), doc);
  // Size and modification time now equal those in `now`, so only the identity of the file can give
  // the replacement away.
  ASSERT_EQ(::utimensat(AT_FDCWD, doc.c_str(), times, 0), 0);
  EXPECT_TRUE(ChangedOnDisk(now, DiskFingerprint::Of(doc)));

  std::filesystem::remove(doc);  // gone: writing it loses nothing
  EXPECT_FALSE(ChangedOnDisk(now, DiskFingerprint::Of(doc)));
  // With no known state to compare with, nothing counts as changed.
  EXPECT_FALSE(ChangedOnDisk(std::nullopt, now));

  EXPECT_EQ(ParseFingerprint(FingerprintText(*now)), now);
  EXPECT_EQ(ParseFingerprint("1 2"), std::nullopt);
}

}  // namespace
}  // namespace toburi::recovery
