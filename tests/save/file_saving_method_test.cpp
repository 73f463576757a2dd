/*
 * Checks how named texts reach the disk through FileSavingMethod, one file per name in a single
 * folder. Save only queues a text for a background writer, while Load and Delete have to take
 * account of what is still queued. Tests that look at the files directly therefore call
 * WaitForPendingWrites first, or let the object's destructor finish the work. Failures are checked
 * through the captured log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "save/FileSavingMethod.h"
#include "tests/save/SaveTestSupport.h"

namespace varunel {
namespace {

using testing::LogCapture;
using testing::ReadFile;
using testing::ScratchDir;

class FileSavingMethodTest : public ::testing::Test {
protected:
    // Declared before folder, which is built from its path. The FileSavingMethod of each test is a
    // local, so it's gone before this directory and the log are.
    ScratchDir scratch;
    std::filesystem::path folder = scratch.Path() / "data" / "File";
    LogCapture log;
};

TEST_F(FileSavingMethodTest, LoadOfANameNeverSavedLeavesAnEmptyFile) {
    FileSavingMethod files(folder);
    EXPECT_EQ(files.Load("Level_First"), "");
    EXPECT_TRUE(std::filesystem::is_regular_file(folder / "Level_First"));
    EXPECT_EQ(std::filesystem::file_size(folder / "Level_First"), 0u);
}

TEST_F(FileSavingMethodTest, ThreeSavesInOneFrameStartOneWriterAndLeaveTheLastText) {
    FileSavingMethod files(folder);
    files.Save("Level_First", "one");
    files.Save("Level_First", "two");
    files.Save("Level_First", "{\"\\u8BED\":3}");
    files.WaitForPendingWrites();
    // Three saves may not start three writers, and the last text for the name wins.
    EXPECT_EQ(files.WriterStarts(), 1u);
    EXPECT_FALSE(files.WriterRunning());
    EXPECT_EQ(ReadFile(folder / "Level_First"), "{\"\\u8BED\":3}");  // exactly the text: no BOM, no newline
    EXPECT_EQ(files.Load("Level_First"), "{\"\\u8BED\":3}");
    EXPECT_FALSE(std::filesystem::exists(folder / "Level_First.tmp"));
}

TEST_F(FileSavingMethodTest, LoadSkipsAByteOrderMarkAndSeesQueuedWrites) {
    FileSavingMethod files(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "bom", std::ios::binary) << "\xEF\xBB\xBF{}";
    EXPECT_EQ(files.Load("bom"), "{}");
    // There is no wait before the Load, so it must not answer from an older state of the disk.
    files.Save("x", "queued");
    EXPECT_EQ(files.Load("x"), "queued");
}

TEST_F(FileSavingMethodTest, DeleteOfAMissingNameLogsItsFullPath) {
    FileSavingMethod files(folder);
    files.Delete("nothing");
    EXPECT_TRUE(log.Has(LogKind::Log, (folder / "nothing").string() + "文件不存在"));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

TEST_F(FileSavingMethodTest, DeleteRemovesReadOnlyFilesAndDropsQueuedWrites) {
    FileSavingMethod files(folder);
    files.Save("ro", "text");
    // The file has to exist before its permissions can be changed.
    files.WaitForPendingWrites();
    std::filesystem::permissions(folder / "ro", std::filesystem::perms::owner_read);
    files.Delete("ro");
    EXPECT_FALSE(std::filesystem::exists(folder / "ro"));

    // Many large saves make it likely that some are still queued or being written when Delete
    // comes. The wait after it would let a late write bring the file back, which must not happen.
    for (int i = 0; i < 20; ++i) files.Save("gone", std::string(1000, 'a'));
    files.Delete("gone");
    files.WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(folder / "gone"));
}

TEST_F(FileSavingMethodTest, FailedWriteIsLoggedAndTheNextSaveStillWorks) {
    FileSavingMethod files(folder);
    std::filesystem::create_directories(folder / "Level_First");  // a folder where the copy should go
    files.Save("Level_First", "lost");
    // Queued behind a save that fails, to show that the writer carries on with the next name.
    files.Save("Level_Second", "kept");
    files.WaitForPendingWrites();
    EXPECT_FALSE(files.WriterRunning());
    EXPECT_TRUE(log.HasContaining(LogKind::Error, "Level_First was not saved"));
    EXPECT_EQ(ReadFile(folder / "Level_Second"), "kept");

    // The writer has stopped by now, so this save must be able to start it again.
    files.Save("Level_Third", "later");
    files.WaitForPendingWrites();
    EXPECT_EQ(ReadFile(folder / "Level_Third"), "later");
    EXPECT_FALSE(files.WriterRunning());
    // A copy that cannot be read is reported to the caller.
    EXPECT_THROW(files.Load("Level_First"), std::runtime_error);
}

TEST_F(FileSavingMethodTest, FolderRemovedWhileRunningIsMadeAgain) {
    FileSavingMethod files(folder);
    files.Save("a", "1");
    files.WaitForPendingWrites();
    // Nothing is being written after the wait, so removing the folder doesn't race with the
    // writer.
    std::filesystem::remove_all(folder);
    files.Save("a", "2");
    files.WaitForPendingWrites();
    EXPECT_EQ(ReadFile(folder / "a"), "2");
}

TEST_F(FileSavingMethodTest, NamesThatLeaveTheFolderAreRefused) {
    FileSavingMethod files(folder);
    // These would climb out of the folder, name the folder itself, or reach into a subfolder.
    for (const std::string name : {"../escape", "", "..", "a/b"}) {
        // Without this, the message for an earlier name would satisfy the check for a later one.
        log.Clear();
        files.Save(name, "x");
        EXPECT_TRUE(log.HasContaining(LogKind::Error, "is not a file name")) << name;
        EXPECT_EQ(files.Load(name), "") << name;
    }
    files.WaitForPendingWrites();
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape"));
    // Refused names never get as far as the queue, so no writer was started for them.
    EXPECT_EQ(files.WriterStarts(), 0u);
}

TEST_F(FileSavingMethodTest, DestructionFinishesQueuedWrites) {
    {
        FileSavingMethod files(folder);
        // Each of the five names is saved ten times, last at i = 45 + k: n3 gets 3, 8 and so on up
        // to 48. The closing brace destroys files with writes possibly still queued, and those
        // last texts must be on disk afterwards.
        for (int i = 0; i < 50; ++i) files.Save("n" + std::to_string(i % 5), std::to_string(i));
    }
    for (int k = 0; k < 5; ++k) EXPECT_EQ(ReadFile(folder / ("n" + std::to_string(k))), std::to_string(45 + k));
}

}  // namespace
}  // namespace varunel
