#include "ScoreFileFormat.h"

#include "DecimalText.h"
#include "ScoreRecord.h"

namespace tav::scorefile {
namespace {

constexpr char kCtrlZ = 26;
constexpr char kCR = 13;
constexpr char kLF = 10;
constexpr int kFileLines = kRecordLines + 2;

// splitmix64 from a fixed start; each entry is drawn uniformly from -4..4 by rejecting the top
// partial block of the 64-bit range. The start state and the method are part of the file format.
constexpr Key BuildKey() {
  Key key{};
  std::uint64_t state = 0x7A5C'0D1E'F00D'BEEFull;
  constexpr std::uint64_t kSpan = 9;
  constexpr std::uint64_t kRemainder = (UINT64_MAX % kSpan + 1) % kSpan;  // 2^64 mod 9
  for (int p = 1; p <= kKeyLength;) {
    state += 0x9E37'79B9'7F4A'7C15ull;
    std::uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58'476D'1CE4'E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D0'49BB'1331'11EBull;
    z ^= z >> 31;
    if (z > UINT64_MAX - kRemainder) continue;
    key[p++] = static_cast<std::int8_t>(static_cast<int>(z % kSpan) - 4);
  }
  return key;
}

constexpr Key kKey = BuildKey();

std::uint8_t Byte(char c) {
  return static_cast<std::uint8_t>(c);
}

// One step of the checksum for the plain byte at key position p. The sum is kept unsigned so
// that it wraps modulo 2^32; its sign is that of the signed 32-bit value it stands for.
void AddToChecksum(std::uint32_t& sum, std::uint8_t plain, int p) {
  if (kKey[p] != 0) {
    sum += plain * std::uint32_t{Byte(kKey[kKeyLength + 1 - p])};
  } else if (static_cast<std::int32_t>(sum) < 0) {
    sum += kZeroKeyMultiplier * plain;
  } else {
    sum -= kZeroKeyMultiplier * plain;
  }
}

}  // namespace

const Key& KeyStream() {
  return kKey;
}

std::string EncodeFile(std::span<const std::string> recordLines, std::int32_t stamp) {
  std::string bytes;
  bytes.reserve(kRecordLines * (TScoreRecord::kLength + 2) + 32);
  int p = 0;
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < kRecordLines; ++i) {
    if (i < recordLines.size()) {
      for (char c : std::string_view(recordLines[i]).substr(0, TScoreRecord::kLength)) {
        ++p;
        AddToChecksum(sum, Byte(c), p);
        bytes.push_back(static_cast<char>(Byte(c) + Byte(kKey[p])));
      }
    }
    bytes += "\r\n";
  }
  bytes += std::to_string(static_cast<std::int32_t>(sum)) + "\r\n";
  bytes += std::to_string(stamp) + "\r\n";
  return bytes;
}

void LineReader::ReadLine(std::string& line) {
  line.clear();
  for (int c = Peek(); c >= 0 && c != kCR; c = Peek()) {
    if (line.size() < TScoreRecord::kLength) line.push_back(static_cast<char>(c));
    ++pos_;
  }
  if (Peek() == kCR) {
    ++pos_;
    if (Peek() == kLF) ++pos_;
  }
}

int LineReader::Peek() {
  if (pos_ == len_ && !ended_) {
    len_ = read_(buffer_.data(), buffer_.size());
    pos_ = 0;
    ended_ = len_ == 0;
  }
  if (ended_ || buffer_[pos_] == kCtrlZ) {
    ended_ = true;
    return -1;
  }
  return Byte(buffer_[pos_]);
}

Contents ReadContents(LineReader& reader) {
  Contents contents;
  int n = 0;
  int p = 0;
  std::uint32_t sum = 0;
  while (!reader.AtEnd()) {
    ++n;
    if (n == kFileLines) return contents;  // a line follows the stamp line
    if (n <= kRecordLines) {
      std::string& line = contents.records[n - 1];
      reader.ReadLine(line);
      for (char& c : line) {
        ++p;
        c = static_cast<char>(Byte(c) - Byte(kKey[p]));
        AddToChecksum(sum, Byte(c), p);
      }
      continue;
    }
    std::string& scratch = contents.lastNumberLine;
    reader.ReadLine(scratch);
    const auto checksum = DecimalValue(scratch);
    if (!checksum) return contents;
    sum -= static_cast<std::uint32_t>(*checksum);
    if (reader.AtEnd()) return contents;  // the stamp is missing
    reader.ReadLine(scratch);
    contents.stamp = DecimalValue(scratch);  // signed, like the checksum
    if (!contents.stamp) return contents;
  }
  if (n != kRecordLines + 1 || sum != 0) return contents;

  // A record that would not parse later counts as damage now.
  for (const std::string& rec : contents.records) {
    try {
      TScoreRecord::ParseRecord(rec);
    } catch (const ScoreConvertError&) {
      return contents;
    }
  }
  contents.sound = true;
  return contents;
}

}  // namespace tav::scorefile
