// The least a Qt Widgets program costs here: a main window with one label, built with the same
// compiler, flags and Qt as the game. The start-up benchmark measures the game against it.
//
// It prints "bare-window first paint <ns>" (CLOCK_MONOTONIC) to stdout once its label has been
// painted for the first time, so the driver can check that the marker it takes from Qt's own
// log (the same for both programs) follows the real first paint closely.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPaintEvent>
#include <cstdio>
#include <ctime>

namespace {

long long MonotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1'000'000'000LL + ts.tv_nsec;
}

class ReportingLabel final : public QLabel {
 public:
  using QLabel::QLabel;

 protected:
  void paintEvent(QPaintEvent* event) override {
    QLabel::paintEvent(event);
    if (reported_) return;
    reported_ = true;
    std::printf("bare-window first paint %lld\n", MonotonicNs());
    std::fflush(stdout);
  }

 private:
  bool reported_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.setWindowTitle(QStringLiteral("Bare window"));
  window.setCentralWidget(new ReportingLabel(QStringLiteral("Bare window")));
  window.resize(497, 354);
  window.show();
  return app.exec();
}
