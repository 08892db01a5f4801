#include "engine/core/ComponentPool.h"

#include <array>
#include <new>
#include <vector>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_POOL_OFF 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_POOL_OFF 1
#endif
#endif

namespace engine {
namespace {

constexpr size_t kGranule = 16;
constexpr size_t kLargestPooled = 1024;  // bigger components go to the general heap
constexpr size_t kClassCount = kLargestPooled / kGranule;
constexpr size_t kSlabBytes = size_t{64} << 10;
constexpr std::align_val_t kSlabAlignment{64};

// A block of 33 to 64 bytes is handed out as a whole cache line: a small
// component then never straddles two, and a frame pass reads one line of it.
[[maybe_unused]] size_t BlockRequest(size_t bytes) {
  if (bytes == 0) return 1;
  return bytes > 32 && bytes < 64 ? 64 : bytes;
}

struct FreeBlock {
  FreeBlock* next;
};

struct SizeClass {
  FreeBlock* free = nullptr;
  char* bump = nullptr;  // unused tail of the newest slab
  char* end = nullptr;
};

struct Pool {
  std::array<SizeClass, kClassCount> classes{};
  size_t reserved = 0;
};

Pool& GetPool() {
  // Never destroyed: components of static lifetime may be freed after it would be.
  static Pool* pool = new Pool();
  return *pool;
}

}  // namespace

void* ComponentPool::Allocate(size_t bytes) {
#ifdef ENGINE_POOL_OFF
  return ::operator new(bytes);
#else
  bytes = BlockRequest(bytes);
  if (bytes > kLargestPooled) return ::operator new(bytes);
  const size_t index = (bytes - 1) / kGranule;
  const size_t blockBytes = (index + 1) * kGranule;
  Pool& pool = GetPool();
  SizeClass& sizeClass = pool.classes[index];
  if (FreeBlock* block = sizeClass.free) {
    sizeClass.free = block->next;
    return block;
  }
  if (sizeClass.bump == nullptr || static_cast<size_t>(sizeClass.end - sizeClass.bump) < blockBytes) {
    // The rest of the old slab (less than one block) is left unused.
    char* slab = static_cast<char*>(::operator new(kSlabBytes, kSlabAlignment));
    pool.reserved += kSlabBytes;
    sizeClass.bump = slab;
    sizeClass.end = slab + kSlabBytes;
  }
  void* block = sizeClass.bump;
  sizeClass.bump += blockBytes;
  return block;
#endif
}

void ComponentPool::Release(void* block, size_t bytes) {
  if (!block) return;
#ifdef ENGINE_POOL_OFF
  (void)bytes;
  ::operator delete(block);
#else
  bytes = BlockRequest(bytes);
  if (bytes > kLargestPooled) {
    ::operator delete(block);
    return;
  }
  SizeClass& sizeClass = GetPool().classes[(bytes - 1) / kGranule];
  auto* freed = static_cast<FreeBlock*>(block);
  freed->next = sizeClass.free;
  sizeClass.free = freed;
#endif
}

size_t ComponentPool::ReservedBytes() { return GetPool().reserved; }

}  // namespace engine
