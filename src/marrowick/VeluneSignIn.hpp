#pragma once

#include <string>

// The account-network sign-in chain behind Marrowick::veluneLogin: a password
// sign-in, the profile lookup, then on the game server either the load of the
// skeleton linked to that user (a device without a skeleton) or the link of
// the device's skeleton to it. Each request runs under its own loading figure;
// a failing step alerts and changes nothing stored or in memory. The password
// and the token live only in the handlers of the chain's requests.
class VeluneSignIn {
public:
    VeluneSignIn() = delete;

    // Starts the chain and returns at once; nothing while a chain runs.
    static void start(const std::string& username, const std::string& password);
    // Whether a chain runs now.
    static bool checkIsRunning();
    // Forgets a chain of an earlier start (a fresh start of the game's state).
    static void reset();

    static constexpr const char* TOKEN_PATH = "/oauth/token";
    static constexpr const char* PROFILE_PATH = "/oauth/me";
    static constexpr const char* LOAD_PATH = "/getSkeletonData";
    static constexpr const char* LINK_PATH = "/connectToVeluneNetwork";
};
