#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tav {

// A clip of uncompressed PCM as a RIFF WAVE file holds it: the samples as stored, interleaved
// frame by frame, and what they are.
struct WavClip {
  int rate = 0;
  int channels = 0;
  // 8 (unsigned) or 16 (signed, little-endian).
  int bitsPerSample = 0;
  std::vector<std::uint8_t> samples;

  int BytesPerFrame() const { return channels * bitsPerSample / 8; }
  double Seconds() const;
};

// Reads a RIFF WAVE file of 8- or 16-bit PCM with one or two channels. Chunks it does not need
// are skipped; a data chunk that claims more than the file holds keeps what is there, cut to
// whole frames. Anything else (another format, a damaged header, no samples) is nullopt.
std::optional<WavClip> ParseWav(std::span<const std::uint8_t> file);

}  // namespace tav
