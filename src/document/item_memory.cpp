// Slots for items: per-thread caches over a shared list of batches of free slots.
#include "document/item_memory.h"

#include <sys/mman.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <tuple>
#include <utility>
#include <vector>

#include "document/item.h"

#if defined(__SANITIZE_ADDRESS__)
#define TOBURI_ITEM_MEMORY_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define TOBURI_ITEM_MEMORY_PLAIN 1
#endif
#endif

namespace toburi::item_memory {

#if defined(TOBURI_ITEM_MEMORY_PLAIN)

void *Take(std::size_t size) {
  return ::operator new(size);
}

void Give(void *slot) noexcept {
  ::operator delete(slot);
}

#else

namespace {

constexpr std::size_t kSlot = sizeof(Item);
static_assert(kSlot % alignof(Item) == 0 && kSlot >= sizeof(void *));
constexpr std::size_t kBlock = std::size_t{2} << 20;  // carved into slots as needed
constexpr std::size_t kBatch = 512;                   // free slots handed over at once

struct FreeSlot {
  FreeSlot *next;
};

// Free slots linked through themselves.
struct Batch {
  FreeSlot *head = nullptr;
  std::size_t count = 0;

  void Push(void *slot) {
    auto *free = static_cast<FreeSlot *>(slot);
    free->next = head;
    head = free;
    ++count;
  }
  void *Pop() {
    FreeSlot *slot = head;
    head = slot->next;
    --count;
    return slot;
  }
};

// What every thread shares: batches of freed slots, and the blocks (kept for the run).
class SharedSlots {
 public:
  static SharedSlots &Get() {
    static SharedSlots *const shared = new SharedSlots;  // never destroyed: threads outlive statics
    return *shared;
  }
  bool TakeBatch(Batch &out) {
    // Looked at without the lock first: while a large document is read there are none.
    if (batch_count_.load(std::memory_order_relaxed) == 0) return false;
    std::lock_guard lock(mutex_);
    if (batches_.empty()) return false;
    out = batches_.back();
    batches_.pop_back();
    batch_count_.store(batches_.size(), std::memory_order_relaxed);
    return true;
  }
  void GiveBatch(const Batch &batch) {
    if (batch.count == 0) return;
    std::lock_guard lock(mutex_);
    batches_.push_back(batch);
    batch_count_.store(batches_.size(), std::memory_order_relaxed);
  }
  // Slots never used yet: the rest of a block a thread left, or a new block.
  std::pair<char *, char *> TakeRange() {
    {
      std::lock_guard lock(mutex_);
      if (!ranges_.empty()) {
        auto range = ranges_.back();
        ranges_.pop_back();
        return range;
      }
    }
    char *block = NewBlock();
    return {block, block + kBlock};
  }
  void GiveRange(char *begin, char *end) {
    if (begin + kSlot > end) return;
    std::lock_guard lock(mutex_);
    ranges_.emplace_back(begin, end);
  }
  char *NewBlock() {
    // Aligned to its size, so that the system can back it with one huge page (one fault
    // instead of five hundred when a large document is read).
    void *block = std::aligned_alloc(kBlock, kBlock);
    if (!block) throw std::bad_alloc();
    ::madvise(block, kBlock, MADV_HUGEPAGE);  // a hint: fine when refused
    std::lock_guard lock(mutex_);
    blocks_.push_back(block);
    return static_cast<char *>(block);
  }

 private:
  std::mutex mutex_;
  std::vector<Batch> batches_;
  std::atomic<std::size_t> batch_count_{0};
  std::vector<std::pair<char *, char *> > ranges_;
  std::vector<void *> blocks_;
};

// One thread's slots: freed ones first (their memory is warm), then the rest of its block.
class LocalSlots {
 public:
  ~LocalSlots();

  void *Take() {
    if (ready_.count == 0) {
      std::swap(ready_, spare_);
      if (ready_.count == 0 && !SharedSlots::Get().TakeBatch(ready_)) return Fresh();
    }
    return ready_.Pop();
  }

  void Give(void *slot) {
    if (ready_.count < kBatch) {
      ready_.Push(slot);
      return;
    }
    spare_.Push(slot);
    if (spare_.count == kBatch) {
      SharedSlots::Get().GiveBatch(spare_);
      spare_ = Batch();
    }
  }

 private:
  void *Fresh() {
    if (fresh_ + kSlot > fresh_end_) std::tie(fresh_, fresh_end_) = SharedSlots::Get().TakeRange();
    void *slot = fresh_;
    fresh_ += kSlot;
    return slot;
  }

  Batch ready_;  // taken from first
  Batch spare_;  // filled once ready_ is full, handed on when full itself
  char *fresh_ = nullptr;
  char *fresh_end_ = nullptr;
};

thread_local LocalSlots t_slots;
// Set once this thread's slots are gone (at its exit): an item freed later is left alone.
thread_local bool t_slots_gone = false;

LocalSlots::~LocalSlots() {
  // What this thread leaves goes to the others, the untouched rest of its block included.
  SharedSlots &shared = SharedSlots::Get();
  shared.GiveRange(fresh_, fresh_end_);
  shared.GiveBatch(ready_);
  shared.GiveBatch(spare_);
  t_slots_gone = true;
}

}  // namespace

void *Take(std::size_t size) {
  if (t_slots_gone) return SharedSlots::Get().NewBlock();  // an item made while a thread ends
  (void)size;                                              // always kSlot: an item has one size
  return t_slots.Take();
}

void Give(void *slot) noexcept {
  if (slot && !t_slots_gone) t_slots.Give(slot);
}

#endif

}  // namespace toburi::item_memory
