// The conversion worker: the newest request wins, a stopped conversion hands
// back nothing, and destroying the worker stops its conversion instead of
// waiting for the end.
#include <QtTest>
#include <memory>

#include "app/conversion_worker.h"
#include "conversion_gate.h"
#include "convert/convert.h"
#include "base/error.h"

namespace tavlin {

namespace {

Bitmap Flat(int shade) {
  Bitmap b(256, 192);
  b.fill(ColorRef::fromRgb(uint8_t(shade), uint8_t(255 - shade), 90));
  return b;
}

// What the worker told its owner.
struct Outcomes {
  std::vector<ConvertResult> converted;
  std::vector<std::exception_ptr> failures;
  int stopped = 0;

  explicit Outcomes(ConversionWorker& worker) {
    QObject::connect(&worker, &ConversionWorker::converted, &worker,
                     [this](ScreenMode, const ConvertResult& r) { converted.push_back(r); });
    QObject::connect(&worker, &ConversionWorker::failed, &worker,
                     [this](ScreenMode, const std::exception_ptr& e) { failures.push_back(e); });
    QObject::connect(&worker, &ConversionWorker::stopped, &worker, [this](ScreenMode) { ++stopped; });
  }
};

}  // namespace

class ConversionWorkerTest : public QObject {
  Q_OBJECT

 private slots:
  // Ten requests while the first is held: the first is told to stop, the
  // eight between are never started, and the only result is the last one's.
  void theNewestRequestWins() {
    ConversionGate gate;
    ConversionWorker worker;
    worker.setConvertFunction(gate.function());
    Outcomes outcomes(worker);
    worker.start(ScreenMode::Normal, Flat(0), {});
    QTRY_COMPARE(gate.waiting(), 1);
    for (int i = 1; i < 10; ++i) worker.start(ScreenMode::Normal, Flat(20 * i), {});
    gate.open();
    QTRY_VERIFY(!worker.running());
    const std::vector<Bitmap> started = gate.started();
    QCOMPARE(started.size(), size_t(2));
    QVERIFY(started[0] == Flat(0) && started[1] == Flat(180));
    QCOMPARE(outcomes.converted.size(), size_t(1));
    const ConvertResult expected = Convert(ScreenMode::Normal, Flat(180));
    QVERIFY(outcomes.converted[0].bytes == expected.bytes);
    QVERIFY(outcomes.converted[0].preview == expected.preview);
    QVERIFY(outcomes.failures.empty());
    QCOMPARE(outcomes.stopped, 0);
  }

  // With events handled between the requests, as a user's slider moves are,
  // some requests between may start, but each is stopped by the next: still
  // exactly one result, from the last values.
  void quickChangesEndWithOneResultFromTheLastValues() {
    ConversionGate gate;
    ConversionWorker worker;
    worker.setConvertFunction(gate.function());
    Outcomes outcomes(worker);
    for (int i = 0; i < 10; ++i) {
      worker.start(ScreenMode::GigaScreen, Flat(25 * i), {});
      QCoreApplication::processEvents();
    }
    gate.open();
    QTRY_VERIFY(!worker.running());
    QCOMPARE(outcomes.converted.size(), size_t(1));
    QVERIFY(outcomes.converted[0].bytes == Convert(ScreenMode::GigaScreen, Flat(225)).bytes);
    QVERIFY(gate.started().back() == Flat(225));
    QCOMPARE(outcomes.stopped, 0);
  }

  void cancelledConversionGivesNoResult() {
    ConversionGate gate;
    ConversionWorker worker;
    worker.setConvertFunction(gate.function());
    Outcomes outcomes(worker);
    worker.start(ScreenMode::MultiColor, Flat(3), {});
    QTRY_COMPARE(gate.waiting(), 1);
    worker.cancel();
    QTRY_COMPARE(outcomes.stopped, 1);
    QVERIFY(!worker.running());
    QVERIFY(outcomes.converted.empty() && outcomes.failures.empty());
    // The worker converts again afterwards.
    gate.open();
    worker.start(ScreenMode::MultiColor, Flat(3), {});
    QTRY_COMPARE(outcomes.converted.size(), size_t(1));
  }

  // The gate is never opened: only the worker's stop lets the conversion end.
  void destroyingTheWorkerStopsItsConversion() {
    ConversionGate gate;
    auto worker = std::make_unique<ConversionWorker>();
    worker->setConvertFunction(gate.function());
    worker->start(ScreenMode::DoubleMultiColor, Flat(7), {});
    QTRY_COMPARE(gate.waiting(), 1);
    worker.reset();
    QCOMPARE(gate.waiting(), 0);
  }

  void aFailureComesBackAsItsException() {
    ConversionWorker worker;
    worker.setConvertFunction([](ScreenMode, const Bitmap&, const ConvertOptions&) -> ConvertResult {
      throw Error("the converter broke");
    });
    Outcomes outcomes(worker);
    worker.start(ScreenMode::Normal, Flat(1), {});
    QTRY_COMPARE(outcomes.failures.size(), size_t(1));
    QVERIFY_THROWS_EXCEPTION(Error, std::rethrow_exception(outcomes.failures[0]));
    QVERIFY(outcomes.converted.empty());
    QCOMPARE(outcomes.stopped, 0);
  }
};

}  // namespace tavlin

QTEST_MAIN(tavlin::ConversionWorkerTest)
#include "conversion_worker_test.moc"
