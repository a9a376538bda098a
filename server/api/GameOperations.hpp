#pragma once

#include <string_view>
#include <vector>

namespace server {

class GameCall;

// One operation of the game server.
struct GameOperation {
    enum class Form { PLAIN, ENCIPHERED }; // how its fields travel
    using Handler = void (*)(GameCall& call);

    std::string_view name; // its path, without the leading "/"
    Form form;
    Handler handler;
};

// The game server's operations: the routes are made from this table alone.
class GameOperations {
public:
    static const std::vector<GameOperation>& all();
    // The operation of a name; null for none.
    static const GameOperation* find(std::string_view name);
};

} // namespace server
