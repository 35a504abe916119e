/*
 * Runs PNG coding and the file helpers against real folders on disk. Tests that write do so below
 * a TempDir, which starts empty and is deleted when it leaves scope. The resource and data folders
 * are settings that outlast a test, so tests that redirect them also reset them at the end.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/platform/files.h"
#include "engine/platform/image.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

struct TempDir {
  fs::path path;
  explicit TempDir(const std::string& tag)
      : path(fs::temp_directory_path() / ("pelorinta-" + tag + "-" + std::to_string(::getpid()))) {
    // The process id keeps parallel runs apart, but ids are reused, so an earlier run may have
    // left this folder behind.
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~TempDir() { fs::remove_all(path); }
};

}  // namespace

TEST(Png, RoundTripKeepsEveryChannel) {
  Image in;
  in.width = 3;
  in.height = 2;
  // The third pixel is blue with zero alpha; its colour would be lost if the coder multiplied
  // colour by alpha.
  in.rgba = {255, 0,   0,   255, 0,  255, 0,  128, 0,   0,   255, 0,
             10,  20,  30,  40,  50, 60,  70, 80,  250, 251, 252, 253};
  auto bytes = encodePng(in);
  ASSERT_TRUE(bytes);
  auto out = decodePng(*bytes);
  ASSERT_TRUE(out);
  EXPECT_EQ(out->width, 3);
  EXPECT_EQ(out->height, 2);
  EXPECT_EQ(out->rgba, in.rgba);
  // pixel packs red into the highest byte, so 0, 255, 0, 128 reads as 0x00FF0080.
  EXPECT_EQ(out->pixel(1, 0), 0x00FF0080u);
  EXPECT_EQ(out->pixel(0, 1), 0x0A141E28u);

  TempDir dir("png");
  // The folder "sub" does not exist yet, so saving has to create it.
  ASSERT_TRUE(savePng(dir.path / "sub" / "a.png", in));
  auto loaded = loadPng(dir.path / "sub" / "a.png");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->rgba, in.rgba);

  EXPECT_FALSE(decodePng("not a picture"));
  EXPECT_FALSE(decodePng(bytes->substr(0, bytes->size() / 2)));
}

TEST(Files, ResourceNamesCannotLeaveTheFolder) {
  const fs::path old = files::resourceDir();
  TempDir dir("res");
  files::setResourceDir(dir.path);
  for (const char* bad : {"../x", "/etc/passwd", "a/../../x", "a/..", "..", "a\\..\\..\\x", ""}) {
    EXPECT_FALSE(files::resourcePath(bad)) << bad;
  }
  // Two dots inside a file name are not a step to the parent folder.
  auto ok = files::resourcePath("pics/a..b.png");
  ASSERT_TRUE(ok);
  EXPECT_EQ(*ok, dir.path / "pics" / "a..b.png");

  ASSERT_TRUE(files::writeFileAtomic(dir.path / "pics" / "a..b.png", "abc"));
  EXPECT_EQ(files::readResource("pics/a..b.png"), "abc");
  EXPECT_FALSE(files::readResource("pics/missing.png"));
  EXPECT_FALSE(files::readResource("pics"));  // a folder is not a resource
  files::setResourceDir(old);
}

TEST(Files, AtomicWriteReplacesContentAndLeavesNoTemporaries) {
  TempDir dir("atomic");
  const fs::path file = dir.path / "deep" / "store.bin";
  // The length is given because the text holds a zero byte, where a plain literal would end after
  // "a".
  const std::string binary("a\0b\nc", 5);
  // Longer than the second content, so a leftover tail would show.
  ASSERT_TRUE(files::writeFileAtomic(file, "first, and longer"));
  ASSERT_TRUE(files::writeFileAtomic(file, binary));
  EXPECT_EQ(files::readFile(file), binary);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(file.parent_path())) ++entries;
  EXPECT_EQ(entries, 1u);

  // The parent is a file, so nothing can be written; the old content stays.
  EXPECT_FALSE(files::writeFileAtomic(file / "child", "x"));
  EXPECT_EQ(files::readFile(file), binary);
}

TEST(Files, DataFolderFollowsXdgAndIsCreated) {
  TempDir dir("xdg");
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  // Copied before setenv, which may invalidate the pointer; afterwards oldXdg only tells whether
  // the variable was set.
  const std::string saved = oldXdg ? oldXdg : "";
  files::setDataDir({});
  setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
  EXPECT_EQ(files::dataDir(), dir.path / "pelorinta");
  EXPECT_TRUE(fs::is_directory(dir.path / "pelorinta"));

  // A chosen folder wins over the variable and gets no "pelorinta" below it.
  files::setDataDir(dir.path / "chosen");
  EXPECT_EQ(files::dataDir(), dir.path / "chosen");
  EXPECT_TRUE(fs::is_directory(dir.path / "chosen"));
  files::setDataDir({});
  if (oldXdg) {
    setenv("XDG_DATA_HOME", saved.c_str(), 1);
  } else {
    unsetenv("XDG_DATA_HOME");
  }
}
