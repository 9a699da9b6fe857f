// Every stored input of every fuzz target, run through the target's entry exactly as the fuzzer
// runs it: the seed corpus and every input that ever found a fault.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <string>
#include <vector>

#include "FuzzEntries.h"

namespace tav::fuzz {
namespace {

QFileInfoList InputsOf(const char* target, const char* kind) {
  const QDir folder(
      QStringLiteral(TAVLORA_FUZZ_DIR "/%1/%2").arg(QLatin1String(kind), QLatin1String(target)));
  return folder.entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
}

void Replay(const NamedEntry& target, const QFileInfo& input) {
  QFile file(input.filePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << input.filePath().toStdString();
  const QByteArray bytes = file.readAll();
  try {
    target.entry(Input(reinterpret_cast<const std::uint8_t*>(bytes.constData()),
                       static_cast<std::size_t>(bytes.size())));
  } catch (const std::exception& e) {
    ADD_FAILURE() << input.filePath().toStdString() << ": " << e.what();
  }
}

class RobustFuzzReplay : public ::testing::TestWithParam<NamedEntry> {};

TEST_P(RobustFuzzReplay, EveryCorpusAndRegressionInputKeepsThePromises) {
  const QFileInfoList corpus = InputsOf(GetParam().name, "corpus");
  ASSERT_FALSE(corpus.isEmpty()) << "no seed corpus for " << GetParam().name;
  for (const QFileInfo& input : corpus) Replay(GetParam(), input);
  for (const QFileInfo& input : InputsOf(GetParam().name, "regressions")) Replay(GetParam(), input);
}

INSTANTIATE_TEST_SUITE_P(Targets, RobustFuzzReplay, ::testing::ValuesIn(kEntries),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tav::fuzz
