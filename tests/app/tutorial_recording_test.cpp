// The tutorial recorder, run as the build runs it: the same recipe gives the same frames, byte for
// byte, and they are the frames the build recorded.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Returns the recorder's exit code, or -1 when it did not exit normally, for instance when a
// signal ended it. Its output and errors go to a text file beside the output folder, not inside
// it, so the log is not counted among the frames.
int Record(const std::string& tool, const fs::path& out) {
  std::string command =
      std::string(SANDCAT_RECORDER) + " " + tool + " " + out.string() + " --quiet > " + out.string() + ".txt 2>&1";
  int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(TutorialRecordingTest, TheSameRecipeGivesByteIdenticalFramesEveryRun) {
  fs::path dir = fs::temp_directory_path() / ("sandcat_recording_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  // The folder must exist before Record runs, because the shell opens the log file in it before
  // starting the recorder.
  fs::create_directories(dir);
  ASSERT_EQ(Record("Bomb", dir / "a"), 0) << Read(dir / "a.txt");
  ASSERT_EQ(Record("Bomb", dir / "b"), 0) << Read(dir / "b.txt");
  fs::path built = fs::path(SANDCAT_GENERATED_DIR) / "tutorials" / "Bomb";
  int frames = 0;
  // The first run's folder drives the comparison. A frame absent from the second run or from the
  // build reads as an empty string and so differs from a frame with content.
  for (const auto& entry : fs::directory_iterator(dir / "a")) {
    std::string name = entry.path().filename().string();
    std::string frame = Read(entry.path());
    EXPECT_EQ(frame, Read(dir / "b" / name)) << name << " differs between two runs";
    EXPECT_EQ(frame, Read(built / name)) << name << " differs from the build's clip";
    ++frames;
  }
  // The count also catches an empty output folder, over which the loop above would compare nothing
  // and pass.
  EXPECT_EQ(frames, 90) << "six seconds at 15 frames a second";
  EXPECT_FALSE(fs::exists(dir / "a.recording")) << "the work folder is cleaned away";
  fs::remove_all(dir);
}

TEST(TutorialRecordingTest, AnUnknownToolIsRefusedAndWritesNothing) {
  fs::path dir = fs::temp_directory_path() / ("sandcat_recording_bad_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The folder "clip" is deliberately not created here, so finding it afterwards would mean that
  // the recorder had made it. The log beside it comes from the shell's redirection.
  EXPECT_NE(Record("Hammer", dir / "clip"), 0);
  EXPECT_NE(Read(dir / "clip.txt").find(R"(there is no tool "Hammer")"), std::string::npos) << Read(dir / "clip.txt");
  EXPECT_FALSE(fs::exists(dir / "clip"));
  fs::remove_all(dir);
}

}  // namespace
