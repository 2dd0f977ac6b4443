// What the processor offers beyond the x86-64 baseline, asked once.
#pragma once

namespace toburi::cpu {

#if defined(__x86_64__)
// 32-byte vector steps (AVX2): the scans of large texts take them where they can.
inline bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace toburi::cpu
