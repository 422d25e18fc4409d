#pragma once
// MyTickets: the user's own tickets of one game (我的号码), kept in the draw
// store's file beside the draws: one line of text each, in the order they
// were added. Each game's tickets are its own: listing, adding and removing
// reach only the game's.

#include "draw/game.h"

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
    // Reads and writes the tickets of `game` in `store`'s file, whichever
    // connection the store holds at the time (it may have moved to memory).
    MyTickets(DrawStore& store, draw::GameId game) : m_store(store), m_game(game) {}

    std::vector<SavedTicket> list() const;
    // Adding a line held already adds nothing. False when the store cannot be written.
    bool add(const std::string& line);
    // Removes the game's ticket `id` (another game's ticket of that id stays).
    bool remove(std::int64_t id);

private:
    DrawStore& m_store;
    draw::GameId m_game;
};

} // namespace ssq::store
