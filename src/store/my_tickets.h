#pragma once
// MyTickets: the user's own tickets (我的号码), kept in the draw store's file
// beside the draws: one line of text each, in the order they were added.

#include <cstdint>
#include <string>
#include <vector>

namespace ssq::store {

class DrawStore;

struct SavedTicket {
    std::int64_t id = 0;
    std::string line; // as typed, UTF-8
};

class MyTickets {
public:
    // Reads and writes the tickets of `store`'s file, whichever connection
    // the store holds at the time (it may have moved to memory).
    explicit MyTickets(DrawStore& store) : m_store(store) {}

    std::vector<SavedTicket> list() const;
    // Adding a line held already adds nothing. False when the store cannot be written.
    bool add(const std::string& line);
    bool remove(std::int64_t id);

private:
    DrawStore& m_store;
};

} // namespace ssq::store
