/*
 * Checks a fixed-size ring that hands ToneEvents from one pushing thread to one popping thread.
 * The reader looks at front(), null when the queue is empty, and then calls pop(); push() returns
 * false when full, leaving the writer to retry.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

#include "frontend/sdl/tone_queue.h"

namespace vorn2 {
namespace {

TEST(SdlToneQueue, HandsEventsOnInOrderAndRefusesWhenFull) {
  ToneQueue queue;
  EXPECT_EQ(queue.front(), nullptr);
  queue.pop();  // popping nothing leaves the queue empty
  EXPECT_EQ(queue.front(), nullptr);
  // Go round the ring more than once, half full at a time.
  std::uint64_t next_in = 0, next_out = 0;
  // Five rounds of half the capacity push 2.5 times what the ring holds.
  for (int round = 0; round < 5; ++round) {
    for (std::size_t i = 0; i < ToneQueue::CAPACITY / 2; ++i) {
      ASSERT_TRUE(queue.push(ToneEvent{next_in++, true, 1000}));
    }
    for (std::size_t i = 0; i < ToneQueue::CAPACITY / 2; ++i) {
      ASSERT_NE(queue.front(), nullptr);
      EXPECT_EQ(queue.front()->time, next_out++);
      queue.pop();
    }
  }
  for (std::size_t i = 0; i < ToneQueue::CAPACITY; ++i) ASSERT_TRUE(queue.push(ToneEvent{i, false, 0}));
  EXPECT_FALSE(queue.push(ToneEvent{99999, true, 7}));
  EXPECT_EQ(queue.front()->time, 0u);
  queue.pop();
  EXPECT_TRUE(queue.push(ToneEvent{ToneQueue::CAPACITY, true, 7}));
}

TEST(SdlToneQueue, OneProducerAndOneConsumerThreadLoseAndReorderNothing) {
  ToneQueue queue;
  constexpr std::uint64_t COUNT = 200000;
  std::thread producer([&queue] {
    for (std::uint64_t t = 0; t < COUNT; ++t) {
      const ToneEvent event{t, t % 2 == 0, static_cast<std::uint32_t>(t * 7)};
      while (!queue.push(event)) std::this_thread::yield();
    }
  });
  std::uint64_t expected = 0;
  // Gathered in a flag, since leaving the loop early could leave the producer retrying on a full
  // queue and join() waiting forever.
  bool intact = true;
  while (expected < COUNT) {
    const ToneEvent* event = queue.front();
    if (!event) {
      std::this_thread::yield();
      continue;
    }
    intact = intact && event->time == expected && event->on == (expected % 2 == 0) &&
             event->divisor == static_cast<std::uint32_t>(expected * 7);
    // Pop only after the fields are read, as it frees the slot for the producer to overwrite.
    queue.pop();
    ++expected;
  }
  producer.join();
  EXPECT_TRUE(intact);
  EXPECT_EQ(queue.front(), nullptr);
}

}  // namespace
}  // namespace vorn2
