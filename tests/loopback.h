#pragma once

// The loopback addresses that the tests, the benchmark and scripts/run.sh listen on. Each test
// executable has addresses of its own, so executables can run in parallel; nothing of ours
// listens or connects anywhere but 127.0.0.0/8. A new group takes a free range below.
//
//   127.0.0.2 - .9       scripts/run.sh and the README's examples (no test uses them)
//   127.0.0.10 - .19     link tests
//   127.0.0.20 - .29     status tests
//   127.0.0.30 - .39     settings tests
//   127.0.0.40 - .49     program transfer tests
//   127.0.0.50 - .59     network tab tests
//   127.0.0.60 - .79     sensor list and discovery tests
//   127.0.0.80 - .89     web registration tests
//   127.0.0.90 - .99     application shell tests
//   127.0.0.100 - .119   the benchmark
//   127.0.0.120 - .139   install and hardening tests
//   127.0.0.140 - .255   free

namespace Loopback {
constexpr char LinkE2eSim[] = "127.0.0.10";
constexpr char LinkE2eNobody[] = "127.0.0.11"; // nothing listens here
constexpr char LinkE2eJunk[] = "127.0.0.125";  // a device that streams junk lines
constexpr char TcpClientServer[] = "127.0.0.12";
constexpr char TcpClientNobody[] = "127.0.0.13";
constexpr char SimTests[] = "127.0.0.14";
constexpr char StatusE2eSim[] = "127.0.0.20";
constexpr char SettingsE2eSim[] = "127.0.0.30";
constexpr char TransferE2eSim[] = "127.0.0.40";
constexpr char TransferE2eOtherSim[] = "127.0.0.41"; // a second thermostat in the sensor list
constexpr char TransferSimTests[] = "127.0.0.42";
constexpr char TransferSimConsole[] = "127.0.0.43"; // the console simulator refusing a missing program file
constexpr char NetworkE2eSim[] = "127.0.0.50";
constexpr char NetworkE2eOther[] = "127.0.0.51"; // another thermostat, where the client was left
constexpr char SimModuleTests[] = "127.0.0.52";
constexpr char WebE2eSim[] = "127.0.0.80";       // the thermostat to register
constexpr char WebE2eService[] = "127.0.0.81";   // the web service
constexpr char WebE2eOtherSim[] = "127.0.0.82";  // another thermostat, where the client was left
constexpr char WebClientServer[] = "127.0.0.83"; // the web client's tests
constexpr char WebClientNobody[] = "127.0.0.84"; // nothing listens here
constexpr char WebSimConsole[] = "127.0.0.85";   // the console simulator with its web service
constexpr char AppException[] = "127.0.0.91";
constexpr char Benchmark[] = "127.0.0.100";
constexpr char FirstRunSim[] = "127.0.0.126"; // the console simulator started as scripts/run.sh starts it
} // namespace Loopback
