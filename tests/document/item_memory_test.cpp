// Item slots: items made on some threads and freed on others never share a slot.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "document/item.h"

namespace toburi {
namespace {

TEST(ItemMemory, ThreadsMakeAndFreeItemsOfEachOther) {
  // Each thread makes trees and checks every title, while trees made elsewhere are freed on it:
  // a slot handed out twice would show as a title overwritten.
  std::mutex mutex;
  std::vector<std::unique_ptr<Item>> made_elsewhere;
  auto work = [&](int thread) {
    for (int round = 0; round < 20; ++round) {
      const std::string name = std::to_string(thread) + "." + std::to_string(round) + ".";
      auto top = std::make_unique<Item>(name);
      for (int i = 0; i < 3000; ++i)
        top->AppendChild(std::make_unique<Item>(name + std::to_string(i)));
      for (int i = 0; i < top->ChildCount(); ++i)
        ASSERT_EQ(top->child(i)->title(), name + std::to_string(i));
      std::unique_ptr<Item> other;
      {
        std::lock_guard lock(mutex);
        if (!made_elsewhere.empty()) {
          other = std::move(made_elsewhere.back());
          made_elsewhere.pop_back();
        }
        made_elsewhere.push_back(std::move(top));
      }
      other.reset();  // freed here, made on some other thread
    }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back(work, t);
  for (auto &thread : threads)
    thread.join();
  ASSERT_FALSE(made_elsewhere.empty());
  EXPECT_EQ(made_elsewhere.back()->ChildCount(), 3000);
}

}  // namespace
}  // namespace toburi
