#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

// The bytes of the score file, apart from any file: the key stream, the scrambling, the checksum,
// the line rules of the reader, and the writing and judging of a whole file.
//
// Layout: 52 lines ended by CR LF. Lines 1 to 50 hold the records of slots 1 to 50, each byte
// shifted by its entry of a fixed key stream; line 51 is the signed checksum of the plain record
// bytes and line 52 the stamp, the day the file was first created.
namespace tav::scorefile {

inline constexpr int kRecordLines = 50;
inline constexpr int kKeyLength = 2000;
// Weight of a byte whose key entry is 0; part of the file format, never change it.
inline constexpr std::uint32_t kZeroKeyMultiplier = 1009;

// Positions 1 to 2000, each -4 to 4; index 0 unused.
using Key = std::array<std::int8_t, kKeyLength + 1>;
using RecordLines = std::array<std::string, kRecordLines>;

// The fixed key stream. Every file ever written depends on it.
const Key& KeyStream();

// The exact bytes of a file with these plain record lines (at most 50, each cut to 40 bytes;
// missing lines are empty) and this stamp.
std::string EncodeFile(std::span<const std::string> recordLines, std::int32_t stamp);

// Splits a byte stream into lines: a line ends at CR, an LF right after that CR belongs to the
// end, any other LF is an ordinary byte, and Ctrl-Z ends the stream wherever it stands. Only the
// first 40 bytes of a line are kept; the rest is passed over.
class LineReader {
 public:
  // Reads up to `size` bytes into `buffer` and returns how many; 0 at the end. Reports a failed
  // read by throwing.
  using Read = std::function<std::size_t(char* buffer, std::size_t size)>;

  explicit LineReader(Read read) : read_(std::move(read)) {}

  bool AtEnd() { return Peek() < 0; }
  void ReadLine(std::string& line);

 private:
  // The next byte, or -1 at the end of the stream.
  int Peek();

  Read read_;
  std::array<char, 4096> buffer_{};
  std::size_t pos_ = 0;
  std::size_t len_ = 0;
  bool ended_ = false;
};

// What a reading of a file found.
struct Contents {
  // 52 lines, the checksum matches and every record reads.
  bool sound = false;
  // The unscrambled record lines as far as they were read; complete when the file is sound.
  RecordLines records;
  // Line 52, once the reader reached it and it converted, even when the file is damaged later.
  std::optional<std::int32_t> stamp;
  // The text of the last of lines 51 and 52 that was read.
  std::string lastNumberLine;
};

// Reads the lines of a file and judges it, unscrambling with the key stream.
Contents ReadContents(LineReader& reader);

}  // namespace tav::scorefile
