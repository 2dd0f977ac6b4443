// The memory items live in: slots of one size carved from large blocks.
#pragma once

#include <cstddef>

namespace toburi::item_memory {

// A million items cost no allocation each and no allocator's header: slots are carved from
// blocks of a few megabytes, and a freed slot is kept for the next item (by the thread that
// freed it, and handed between threads in batches), never given back to the system. Any thread
// may take or free a slot. Under a sanitizer every item has an allocation of its own, so that a
// slot used after its item was freed is still caught.
void *Take(std::size_t size);
void Give(void *slot) noexcept;

}  // namespace toburi::item_memory
