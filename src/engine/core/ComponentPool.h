#pragma once
// Where components live: slabs per size class, apart from the rest of the
// heap. A frame pass calls components by the thousand in start order; packed
// together they take a fraction of the cache lines they would among the game
// objects, transforms, names and vectors the general heap puts between them.
//
// Blocks are reused within their class and never handed back to the system
// (the pool grows to the run's peak). Main thread only, like object creation.
// Sanitizer builds use the general heap, so every misuse is still caught.

#include <cstddef>

namespace engine {

class ComponentPool {
 public:
  static void* Allocate(size_t bytes);
  static void Release(void* block, size_t bytes);
  // Bytes taken from the system for slabs so far (for diagnostics and benchmarks).
  static size_t ReservedBytes();
};

}  // namespace engine
