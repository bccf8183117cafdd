#pragma once

// The poll rounds of the bridge's memory run unless the command line gives another count, and the
// fewest it takes: the first tenth of the rounds warms up.
inline constexpr int DefaultBridgePollRounds = 1000;
inline constexpr int FewestBridgePollRounds = 10;

// The bridge's figures, each printed beside its goal: the time from a command published to the
// broker to the new state published back, through a real mosquitto and a real tepidora-bridge
// (left out, with a word, when mosquitto is not installed); then the resident memory over
// pollRounds poll rounds of ten simulated thermostats, one of them failing in each round.
// Returns false, after saying why, when a figure cannot be taken or the memory grew beyond its
// bound.
bool BenchBridge(int pollRounds);
