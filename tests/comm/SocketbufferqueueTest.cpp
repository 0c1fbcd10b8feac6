// Buffer pools: free list, queue, reuse of storage and ownership.
#include <gtest/gtest.h>

#include "Socketbufferqueue.h"

// Setup's second argument is a hard limit: with 4 buffers, the fifth take gives null and the pool
// does not grow.
TEST(SocketBufferQueue, HandsOutEveryBufferOnceThenNone) {
    TSocketBufferQueue pool;
    ASSERT_EQ(pool.Setup(1448, 4), 1);
    TSocketBuffer* taken[4];
    for (auto& b : taken) {
        b = pool.TakeFree();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->Size, 1448u);
        EXPECT_EQ(b->Length, 0u);
    }
    // The buffers are slices of one block, first handed out in address order, so neighbours lie
    // exactly one buffer size apart.
    EXPECT_EQ(taken[1]->Data - taken[0]->Data, 1448);
    EXPECT_EQ(pool.TakeFree(), nullptr);
    pool.GiveBack(nullptr);
    EXPECT_EQ(pool.TakeFree(), nullptr);

    // Freed buffers come back last in, first out: the one freed last, whose
    // pages are in memory, serves next.
    pool.GiveBack(taken[2]);
    pool.GiveBack(taken[0]);
    EXPECT_EQ(pool.TakeFree(), taken[0]);
    // Buffer 2 still lies beneath, so buffer 0 must come out ahead of it a second time.
    pool.GiveBack(taken[0]);
    EXPECT_EQ(pool.TakeFree(), taken[0]);
    EXPECT_EQ(pool.TakeFree(), taken[2]);
    EXPECT_EQ(pool.TakeFree(), nullptr);
}

TEST(SocketBufferQueue, QueueKeepsOrderAndIndexesFromTheHead) {
    TSocketBufferQueue pool;
    ASSERT_EQ(pool.Setup(64, 3), 1);
    TSocketBuffer* a = pool.TakeFree();
    TSocketBuffer* b = pool.TakeFree();
    TSocketBuffer* c = pool.TakeFree();
    pool.Push(a);
    pool.Push(b);
    EXPECT_EQ(pool.Pop(), a);
    pool.Push(c);
    EXPECT_EQ(pool.Count(), 2u);
    EXPECT_EQ(pool.Item(0), b);
    EXPECT_EQ(pool.Item(1), c);
    // Two packets wait after the pop, so index 2 is already past the tail.
    EXPECT_EQ(pool.Item(2), nullptr);
    EXPECT_EQ(pool.Peek(), b);
}

TEST(SocketBufferQueue, SetupAgainReusesStorageAndForgetsWaitingPackets) {
    TSocketBufferQueue pool;
    ASSERT_EQ(pool.Setup(1024, 2), 1);
    TSocketBuffer* first = pool.TakeFree();
    BYTE* data = first->Data;
    first->Length = 99;
    pool.Push(first);
    // Both buffers now wait in the queue and none is free; the second Setup must reclaim them
    // without Pop or GiveBack.
    pool.Push(pool.TakeFree());
    ASSERT_EQ(pool.Setup(1024, 2), 1);
    EXPECT_EQ(pool.Count(), 0u);
    EXPECT_EQ(pool.FreeCount(), 2u);
    TSocketBuffer* again = pool.TakeFree();
    EXPECT_EQ(again->Data, data);
    // The 99 left from the first use must not survive into the next one.
    EXPECT_EQ(again->Length, 0u);
}

TEST(SocketBufferQueue, ForeignBuffersAreNotOwnedNorTaken) {
    TSocketBufferQueue tcp, udp;
    ASSERT_EQ(tcp.Setup(4096, 2), 1);
    ASSERT_EQ(udp.Setup(1448, 2), 1);
    TSocketBuffer* u = udp.TakeFree();
    TSocketBuffer* t = tcp.TakeFree();
    EXPECT_TRUE(udp.IsOwnBuffer(u));
    EXPECT_FALSE(tcp.IsOwnBuffer(u));
    EXPECT_FALSE(udp.IsOwnBuffer(t));
    EXPECT_FALSE(tcp.IsOwnBuffer(nullptr));
    tcp.GiveBack(u);  // a UDP buffer never joins the TCP free list
    // One of the two TCP buffers is still out; accepting the foreign one would make this 2.
    EXPECT_EQ(tcp.FreeCount(), 1u);
}
