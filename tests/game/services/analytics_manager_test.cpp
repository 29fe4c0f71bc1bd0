/*
 * Tests the analytics manager from two sides. With a recording service, a test holds back the
 * answer to the dependency check and gives it by hand, which shows what happens to events before,
 * during and after the check. With a manager that gets its settings from a container, events go to
 * a file and are read back line by line, also after failed writes and after a process that ends by
 * an uncaught exception. On both sides Initialize comes first, and events count only once the
 * service is ready.
 */
#include "game/services/analytics_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <exception>
#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/di/container.h"
#include "engine/storage/settings.h"
#include "tests/game/level/progress/progress_test_support.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using progress_testing::LogLines;
using progress_testing::ReadLines;
using progress_testing::TempFolder;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// What a service was asked to do; the dependency check waits until the test answers it.
struct ServiceRecord {
  // Set when the manager asks for the check and emptied again by Answer.
  std::function<void(const std::string&)> pendingCheck;
  std::vector<std::pair<std::string, std::vector<AnalyticsParameter>>> events;
  bool reportsFatal = false;

  // The field is emptied before the callback runs, so a check requested from inside the callback
  // would not be wiped out. Without a pending check the call throws std::bad_function_call, so
  // Initialize has to come first.
  void Answer(const std::string& status) { std::exchange(pendingCheck, nullptr)(status); }
};

// Writes into a record owned by the test, because the service itself is handed over to the manager
// and the test keeps no pointer to it.
class RecordingService : public AnalyticsService {
 public:
  explicit RecordingService(ServiceRecord& record) : _record(record) {}
  void CheckAndFixDependencies(std::function<void(const std::string&)> done) override {
    _record.pendingCheck = std::move(done);
  }
  void SetReportUncaughtExceptionsAsFatal(bool fatal) override { _record.reportsFatal = fatal; }
  void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override {
    _record.events.emplace_back(name, parameters);
  }

 private:
  ServiceRecord& _record;
};

struct AnalyticsManagerTest : ::testing::Test {
  // Declared before the manager: members are destroyed in reverse order, so the record outlives
  // the service that refers to it.
  ServiceRecord record;
  AnalyticsManager manager{std::make_unique<RecordingService>(record)};
};

TEST_F(AnalyticsManagerTest, EventsBeforeTheServiceIsReadyAreLost) {
  manager.Event("Early", {{"A", 1}});
  manager.Initialize();
  // Initialize has returned, but the check is still unanswered, so this event is dropped just like
  // the one before it.
  manager.Event("WhileChecking");
  EXPECT_FALSE(manager.ServiceReady());
  record.Answer("available");
  manager.Event("Ready");
  ASSERT_EQ(record.events.size(), 1U) << "nothing is queued";
  EXPECT_EQ(record.events[0].first, "Ready");
  EXPECT_TRUE(record.reportsFatal);
}

TEST_F(AnalyticsManagerTest, AnUnavailableServiceLogsItsStatusAndStaysSilent) {
  LogLines log;
  manager.Initialize();
  // The status is free text here, and it has to appear unchanged at the end of the log line.
  record.Answer("missing dependency: play services");
  manager.Event("LevelComplete", {{"LevelId", 3}});
  EXPECT_FALSE(manager.ServiceReady());
  EXPECT_THAT(record.events, IsEmpty());
  EXPECT_FALSE(record.reportsFatal);
  EXPECT_THAT(log.lines,
              ElementsAre("error: Could not resolve all analytics dependencies: missing dependency: play services"));
}

TEST_F(AnalyticsManagerTest, TheAnswerMayComeFromAnotherThread) {
  manager.Initialize();
  std::thread answer([this] { record.Answer("available"); });
  // Joining makes sure the answer has been given before readiness is read, so the test does not
  // depend on timing.
  answer.join();
  EXPECT_TRUE(manager.ServiceReady());
}

TEST_F(AnalyticsManagerTest, ParametersKeepTheirOrderAndConvertByKind) {
  manager.Initialize();
  record.Answer("available");
  // Nine parameters go in and seven come out: the empty value and the point are left out, and the
  // rest keep their order. Whole numbers arrive as int64_t, float as double and bool as text. The
  // shift by 40 needs more than 32 bits, so a narrowing on the way would show. 0.5 and 2.25 are
  // exact in binary and can be compared for equality.
  manager.Event("Mixed", {{"Int", int32_t{-7}},
                          {"Null", std::monostate{}},
                          {"Long", int64_t{1} << 40},
                          {"Yes", true},
                          {"Point", engine::Vector2{1.0F, 2.0F}},
                          {"No", false},
                          {"Single", 0.5F},
                          {"Double", 2.25},
                          {"Text", std::string("sand")}});
  manager.Event("Bare");
  ASSERT_EQ(record.events.size(), 2U);
  EXPECT_THAT(record.events[0].second,
              ElementsAre(AnalyticsParameter{"Int", int64_t{-7}}, AnalyticsParameter{"Long", int64_t{1} << 40},
                          AnalyticsParameter{"Yes", std::string("true")},
                          AnalyticsParameter{"No", std::string("false")}, AnalyticsParameter{"Single", 0.5},
                          AnalyticsParameter{"Double", 2.25}, AnalyticsParameter{"Text", std::string("sand")}));
  EXPECT_EQ(record.events[1].first, "Bare");
  EXPECT_THAT(record.events[1].second, IsEmpty());
}

// --- The local service, through the container as the game wires it. ---

struct LocalAnalyticsTest : ::testing::Test {
  // The order of these fields matters: the settings and the file name are both built from the
  // folder.
  TempFolder folder{"sandcat_analytics"};
  engine::Settings settings{folder.path.string()};
  std::string file = folder.File(AnalyticsManager::FileName);

  // The container ends with this call, while the settings belong to the fixture and stay alive for
  // the manager that is returned.
  std::unique_ptr<AnalyticsManager> Make() {
    engine::Container container;
    container.BindInstance(settings);
    auto made = std::make_unique<AnalyticsManager>();
    container.Inject(*made);
    made->Initialize();
    return made;
  }
};

TEST_F(LocalAnalyticsTest, EachEventIsOneJsonLineInThePreferencesFolder) {
  std::unique_ptr<AnalyticsManager> analytics = Make();
  ASSERT_TRUE(analytics->ServiceReady()) << "the local service is available at once";
  // The byte 0xFF cannot occur in UTF-8. It is expected back as EF BF BD, the replacement
  // character, while the valid letter before it is kept.
  analytics->Event("LevelComplete", {{"LevelId", 4}, {"Fast", true}, {"Time", 12.0F}, {"Name", std::string("ö\xff")}});
  analytics->Event("RateButtonClicked");
  std::vector<std::string> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 2U);
  EXPECT_EQ(lines[1], R"({"event":"RateButtonClicked","parameters":[]})");
  nlohmann::json first = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(first["event"], "LevelComplete");
  const nlohmann::json& p = first["parameters"];
  ASSERT_EQ(p.size(), 4U);
  EXPECT_EQ(p[0]["name"], "LevelId");
  EXPECT_TRUE(p[0]["value"].is_number_integer());
  EXPECT_EQ(p[1]["value"], "true");
  // The value has to be written as 12.0, since a bare 12 would be parsed back as an integer.
  EXPECT_TRUE(p[2]["value"].is_number_float()) << lines[0];
  EXPECT_EQ(p[3]["value"], "ö\xEF\xBF\xBD") << "broken text is kept readable";
}

TEST_F(LocalAnalyticsTest, AnUnwritableFileLogsOnceAndTheGameGoesOn) {
  std::unique_ptr<AnalyticsManager> analytics = Make();
  LogLines log;
  fs::create_directories(file);  // a folder where the file should be: no one can write it
  EXPECT_NO_THROW(analytics->Event("A"));
  EXPECT_NO_THROW(analytics->Event("B"));
  // Two events failed but only the first is reported, so a lasting failure does not fill the log.
  ASSERT_EQ(log.lines.size(), 1U);
  EXPECT_THAT(log.lines[0], HasSubstr("error: Cannot write analytics event A to " + file));
  fs::remove(file);
  analytics->Event("C");
  // A and B are lost for good: the file starts with C.
  EXPECT_THAT(ReadLines(file), ElementsAre(R"({"event":"C","parameters":[]})"));
  // Working again, so the next failure is news.
  fs::remove(file);
  fs::create_directories(file);
  analytics->Event("D");
  // This is the total: one line for A and one for D, because the successful C in between ended the
  // first run of failures.
  EXPECT_EQ(log.lines.size(), 2U);
}

TEST_F(LocalAnalyticsTest, UncaughtExceptionsAreRecordedAsFatalWhileTheManagerLives) {
  // Read before the manager exists, to have something to compare with once it is gone.
  std::terminate_handler before = std::get_terminate();
  {
    std::unique_ptr<AnalyticsManager> analytics = Make();
    // The statement runs in a child process and its error output is matched against the text. The
    // parent lives on and can read the file that the child wrote.
    EXPECT_DEATH(
        {
          try {
            throw std::runtime_error("grain out of bounds");
          } catch (...) {
            // Called inside the catch block, where the exception is still the current one and a
            // terminate handler can get at its message.
            std::terminate();
          }
        },
        "grain out of bounds");
  }
  EXPECT_EQ(std::get_terminate(), before) << "the previous handler is back";
  std::vector<std::string> lines = ReadLines(file);
  ASSERT_EQ(lines.size(), 1U);
  EXPECT_EQ(lines[0], R"({"event":"FatalException","parameters":[{"name":"Message","value":"grain out of bounds"}]})");
}

}  // namespace
}  // namespace game
