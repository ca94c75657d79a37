#pragma once
// The profile file (".oc"): "KYOC", a version, a record count, then the
// records, little-endian, no padding, no trailer.

#include <cstdint>

constexpr char kProfileMagic[4] = {'K', 'Y', 'O', 'C'};
constexpr uint32_t kProfileVersion = 1;  // written; readers refuse anything above
constexpr uint32_t kProfileHeaderSize = 12;
// A count above this is more records than any board has items: such a file
// is no profile, whatever it holds.
constexpr uint32_t kMaxProfileRecords = 4096;
// Bytes after the counted records are ignored, but a file past 2 GB is no
// profile: no writer makes one, and readers that measure a file with a
// 32-bit offset cannot read it.
constexpr long long kMaxProfileFileSize = 0x7FFFFFFF;
