/*
 * Turns the bytes of a RIFF WAVE file into a WavClip by walking its chunks after the 12-byte
 * header. The "fmt " chunk fills the clip's rate, channels and sample size, and these must be set
 * before the "data" chunk, whose samples end the walk.
 */
#include "WavClip.h"

#include <cstring>

namespace tav {

namespace {

std::uint32_t Le32(const std::uint8_t* p) {
  // The top byte is widened before its shift so that a byte of 128 or more is not shifted into an
  // int's sign bit.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
}

std::uint16_t Le16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

constexpr std::uint16_t kFormatPcm = 1;

}  // namespace

double WavClip::Seconds() const {
  const int frame = BytesPerFrame();
  if (frame <= 0 || rate <= 0) return 0;
  // Whole frames only: with 4-byte frames at 44100, 176402 bytes give 44100 frames, 1.0 s.
  return static_cast<double>(samples.size() / frame) / rate;
}

std::optional<WavClip> ParseWav(std::span<const std::uint8_t> file) {
  if (file.size() < 12 || std::memcmp(file.data(), "RIFF", 4) != 0 ||
      std::memcmp(file.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  WavClip clip;
  bool haveFormat = false;
  std::size_t at = 12;
  while (file.size() - at >= 8) {
    const std::uint8_t* chunk = file.data() + at;
    const std::size_t size = Le32(chunk + 4);
    const std::size_t body = at + 8;
    const std::size_t available = file.size() - body;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || available < 16) return std::nullopt;
      const std::uint8_t* f = file.data() + body;
      if (Le16(f) != kFormatPcm) return std::nullopt;
      clip.channels = Le16(f + 2);
      clip.rate = static_cast<int>(Le32(f + 4));
      clip.bitsPerSample = Le16(f + 14);
      if (clip.channels < 1 || clip.channels > 2 || clip.rate < 1000 || clip.rate > 192000 ||
          (clip.bitsPerSample != 8 && clip.bitsPerSample != 16)) {
        return std::nullopt;
      }
      haveFormat = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Without a format the frame size is unknown, and a zero frame would divide by zero below.
      if (!haveFormat) return std::nullopt;
      const std::size_t frame = static_cast<std::size_t>(clip.BytesPerFrame());
      // A claim past the end is cut to whole frames: 4-byte frames, 1000 claimed, 10 present, keep
      // 8.
      const std::size_t kept = (size < available ? size : available) / frame * frame;
      if (kept == 0) return std::nullopt;
      clip.samples.assign(file.data() + body, file.data() + body + kept);
      return clip;
    }
    // Chunks are padded to an even size.
    const std::size_t next = size + (size & 1);
    // A chunk running past the end stops the walk, leaving nullopt.
    if (next > available) break;
    at = body + next;
  }
  return std::nullopt;
}

}  // namespace tav
