// Every converter asks whether to go on at least once per cell row, on every
// search and thread count, and a conversion told to stop ends at once with
// ConversionCancelled and no result.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "convert/convert_3c.h"
#include "convert/convert_gs.h"
#include "convert/convert_mc.h"
#include "convert/convert_mcx.h"
#include "convert/convert_ns.h"
#include "convert/progress.h"
#include "convert/two_colour_reduction.h"
#include "pictures.h"
#include "base/error.h"

namespace tavlin {
namespace {

using Converter = std::function<ConvertResult(const Bitmap&, const ConvertOptions&)>;

struct Case {
  const char* name;
  Converter convert;
  int threads;
};

ConvertResult Literal(ConvertResult (*convert)(const Bitmap&, const ConvertOptions&, PairSearch), const Bitmap& p,
                      const ConvertOptions& o) {
  return convert(p, o, PairSearch::Literal);
}

const Case kFast[] = {
    {"3-Color", [](const Bitmap& p, const ConvertOptions& o) { return Convert3C(p, o); }, 1},
    {"Normal Screen", [](const Bitmap& p, const ConvertOptions& o) { return ConvertNS(p, o); }, 1},
    {"Normal Screen, 4 threads", [](const Bitmap& p, const ConvertOptions& o) { return ConvertNS(p, o); }, 4},
    {"MultiColor", [](const Bitmap& p, const ConvertOptions& o) { return ConvertMC(p, o); }, 1},
    {"GigaScreen", [](const Bitmap& p, const ConvertOptions& o) { return ConvertGS(p, o); }, 1},
    {"GigaScreen, 4 threads", [](const Bitmap& p, const ConvertOptions& o) { return ConvertGS(p, o); }, 4},
    {"Double MultiColor", [](const Bitmap& p, const ConvertOptions& o) { return ConvertMCX(p, o); }, 1},
    {"Double MultiColor, 4 threads", [](const Bitmap& p, const ConvertOptions& o) { return ConvertMCX(p, o); }, 4},
};

const Case kLiteral[] = {
    {"Normal Screen, literal", [](const Bitmap& p, const ConvertOptions& o) { return Literal(ConvertNS, p, o); }, 1},
    {"MultiColor, literal", [](const Bitmap& p, const ConvertOptions& o) { return Literal(ConvertMC, p, o); }, 1},
    {"GigaScreen, literal", [](const Bitmap& p, const ConvertOptions& o) { return Literal(ConvertGS, p, o); }, 1},
    {"Double MultiColor, literal",
     [](const Bitmap& p, const ConvertOptions& o) { return Literal(ConvertMCX, p, o); }, 1},
};

constexpr int kAsked = -1;

// Answers "go on" until its `stopAt`-th question, and "stop" from then on;
// records the questions and the positions in the order they came.
class StoppingProgress : public ConvertProgress {
 public:
  explicit StoppingProgress(int stopAt) : stopAt_(stopAt) {}

  void setPosition(int position) override {
    const std::lock_guard lock(mutex_);
    events_.push_back(position);
    if (stopped_) ++positionsAfterStop_;
  }
  bool goOn() override {
    const std::lock_guard lock(mutex_);
    events_.push_back(kAsked);
    if (stopped_) ++questionsAfterStop_;
    if (++questions_ >= stopAt_) stopped_ = true;
    return !stopped_;
  }

  int questions() const { return questions_; }
  int questionsAfterStop() const { return questionsAfterStop_; }
  int positionsAfterStop() const { return positionsAfterStop_; }
  const std::vector<int>& events() const { return events_; }

 private:
  std::mutex mutex_;
  const int stopAt_;
  bool stopped_ = false;
  int questions_ = 0, questionsAfterStop_ = 0, positionsAfterStop_ = 0;
  std::vector<int> events_;
};

ConvertOptions With(ConvertProgress& progress, int threads) {
  ConvertOptions options;
  options.progress = &progress;
  options.threads = threads;
  return options;
}

// Each progress report stands for at most one cell row, so a question
// between every two reports (the closing report of 0 aside) means a question
// at least once per cell row.
TEST(Cancel, EveryConverterAsksBetweenAnyTwoProgressReports) {
  for (const Case& c : kFast) {
    if (c.threads != 1) continue;  // one thread: the events come in the order they happened
    StoppingProgress never(1 << 30);
    const ConvertResult result = c.convert(NoisePicture(), With(never, 1));
    EXPECT_FALSE(result.bytes.empty()) << c.name;
    std::vector<int> events = never.events();
    ASSERT_FALSE(events.empty()) << c.name;
    ASSERT_EQ(events.back(), 0) << c.name;
    events.pop_back();
    EXPECT_GE(never.questions(), 24) << c.name;
    EXPECT_EQ(events.front(), kAsked) << c.name;
    const auto twoReports = std::adjacent_find(events.begin(), events.end(),
                                               [](int a, int b) { return a != kAsked && b != kAsked; });
    EXPECT_TRUE(twoReports == events.end())
        << c.name << ": no question between the reports of " << *twoReports << " and " << *(twoReports + 1);
  }
}

// Told to stop at the first question, in the middle or at the very last
// one, a conversion throws ConversionCancelled (not a failure) and does no
// further work: no more reports and no more questions, except from the
// other threads of a wavefront that were already past their question.
TEST(Cancel, StoppedAtAnyQuestionEndsAtOnceWithoutAResult) {
  for (const Case& c : kFast) {
    StoppingProgress never(1 << 30);
    c.convert(NoisePicture(), With(never, c.threads));
    const int total = never.questions();
    for (const int stopAt : {1, total / 2, total}) {
      StoppingProgress progress(stopAt);
      const std::string what = std::string(c.name) + ", stopped at question " + std::to_string(stopAt);
      try {
        c.convert(NoisePicture(), With(progress, c.threads));
        ADD_FAILURE() << what << ": no ConversionCancelled";
      } catch (const ConversionCancelled&) {
      } catch (const std::exception& e) {
        ADD_FAILURE() << what << ": " << e.what();
      }
      const int others = c.threads - 1;
      EXPECT_LE(progress.questionsAfterStop(), others) << what;
      EXPECT_LE(progress.positionsAfterStop(), others) << what;
    }
  }
}

// The literal searches take a cell row at a time too; stopped early, they
// end at their next question.
TEST(Cancel, LiteralSearchesStopAtTheirNextQuestion) {
  for (const Case& c : kLiteral) {
    for (const int stopAt : {1, 3}) {
      StoppingProgress progress(stopAt);
      EXPECT_THROW(c.convert(NoisePicture(), With(progress, 1)), ConversionCancelled) << c.name;
      EXPECT_EQ(progress.questions(), stopAt) << c.name;
      EXPECT_EQ(progress.positionsAfterStop(), 0) << c.name;
      EXPECT_LE(std::count_if(progress.events().begin(), progress.events().end(), [](int e) { return e != kAsked; }),
                stopAt - 1)
          << c.name << ": more reports than questions";
    }
  }
}

// Most of a 3-Color conversion is the reduction of its three planes, which
// asks before every line.
TEST(Cancel, TheTwoColourReductionStopsAtItsNextLine) {
  StoppingProgress progress(3);
  EXPECT_THROW(ReduceToBlackWhite(NoisePicture(), DitherMode::Stucki, &progress), ConversionCancelled);
  EXPECT_EQ(progress.questions(), 3);
}

}  // namespace
}  // namespace tavlin
