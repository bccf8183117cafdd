#pragma once

// The loopback addresses that the tests, the benchmark and scripts/run.sh listen on. Each test
// executable has addresses of its own, so executables can run in parallel; nothing of ours
// listens or connects anywhere but 127.0.0.0/8. A new group takes a free range below.
//
//   127.0.0.2 - .9       scripts/run.sh and the README's examples (no test uses them)
//   127.255.255.255      beacons of the README's discovery example and of the discovery tests,
//                        each test executable on a UDP port of its own (below)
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
//   127.0.0.140 - .149   operations that do not complete
//   127.0.0.150 - .169   tepidora-cli tests
//   127.0.0.170 - .174   addresses written in forms a resolver reads otherwise (0252 is 170)
//   127.0.0.175 - .176   thermostats that answer as a test scripts them, or flood the command line
//   127.0.0.177 - .179   the bridge's tests (their broker on .251)
//   127.0.0.180 - .189   free
//   127.0.0.190 - .191   dialogs opened while a connection is open
//   127.0.0.192 - .199   the bridge benchmark's polled thermostats, with .204 and .205
//   127.0.0.200 - .201   the pictures of the tabs (tools/tabpictures.cpp)
//   127.0.0.202 - .203   the status operations
//   127.0.0.206 - .209   free
//   127.0.0.210          the program operations
//   127.0.0.211 - .215   free
//   127.0.0.216          the command line's network commands
//   127.0.0.217 - .223   free
//   127.0.0.224 - .247   discovery of many thermostats, answering and refusing
//   127.0.0.248 - .249   the bridge benchmark's commanded thermostat and its broker
//   127.0.0.250 - .251   the MQTT brokers of the bridge's tests
//   127.0.0.252 - .255   free

namespace Loopback {
constexpr char LinkSim[] = "127.0.0.10";
constexpr char LinkNobody[] = "127.0.0.11"; // nothing listens here
constexpr char LinkJunk[] = "127.0.0.125";  // a device that streams junk lines
constexpr char TcpClientServer[] = "127.0.0.12";
constexpr char TcpClientNobody[] = "127.0.0.13";
constexpr char SimTests[] = "127.0.0.14";
constexpr char StatusE2eSim[] = "127.0.0.20";
constexpr char SettingsE2eSim[] = "127.0.0.30";
constexpr char SettingsTabSim[] = "127.0.0.31"; // the thermostat the Settings tab's send reaches
constexpr char TransferE2eSim[] = "127.0.0.40";
constexpr char TransferE2eOtherSim[] = "127.0.0.41"; // a second thermostat in the sensor list
constexpr char TransferSimTests[] = "127.0.0.42";
constexpr char TransferSimConsole[] = "127.0.0.43"; // the console simulator refusing a missing program file
constexpr char ProgramToolsSilent[] = "127.0.0.44"; // accepts a connection and never answers
constexpr char NetworkE2eSim[] = "127.0.0.50";
constexpr char NetworkE2eOther[] = "127.0.0.51"; // another thermostat, where the client was left
constexpr char SimModuleTests[] = "127.0.0.52";
constexpr char NetworkValuesE2eSim[] = "127.0.0.57";
constexpr char WebE2eSim[] = "127.0.0.80";        // the thermostat to register
constexpr char WebE2eService[] = "127.0.0.81";    // the web service
constexpr char WebE2eOtherSim[] = "127.0.0.82";   // another thermostat, where the client was left
constexpr char WebClientServer[] = "127.0.0.83";  // the web client's tests
constexpr char WebClientNobody[] = "127.0.0.84";  // nothing listens here
constexpr char WebSimConsole[] = "127.0.0.85";    // the console simulator with its web service
constexpr char SensorsTabActive[] = "127.0.0.60"; // the active thermostat of the sensor-list tests (nobody listens)
constexpr char SensorsTabOther[] = "127.0.0.61";
constexpr char DiscoveryE2eFirst[] = "127.0.0.62"; // three simulated thermostats found by a discovery
constexpr char DiscoveryE2eSecond[] = "127.0.0.63";
constexpr char DiscoveryE2eThird[] = "127.0.0.64";
constexpr char DiscoveryE2eRefusing[] = "127.0.0.65";       // sends beacons, refuses connections
constexpr char DiscoveryE2eJunk[] = "127.0.0.69";           // sends datagrams that are not beacons
constexpr char DiscoveryE2eRefusingSecond[] = "127.0.0.70"; // two more that send beacons and refuse connections
constexpr char DiscoveryE2eRefusingThird[] = "127.0.0.71";
constexpr char BeaconListenerSender[] = "127.0.0.66";
constexpr char SimBeaconTests[] = "127.0.0.67";
constexpr char SimBeaconConsole[] = "127.0.0.68"; // the console simulator refusing beacons to a LAN address
constexpr char AppException[] = "127.0.0.91";
constexpr char AppSilent[] = "127.0.0.92"; // accepts a connection and never answers
constexpr char Benchmark[] = "127.0.0.100";
constexpr char MemoryBench[] = "127.0.0.101";         // the memory run's thermostat
constexpr char DiscoveryBenchFirst[] = "127.0.0.105"; // and the nine addresses after it
constexpr char BridgeBenchBroker[] = "127.0.0.249";    // the broker of the bridge's command figure
constexpr char BridgeBenchSim[] = "127.0.0.248";       // the thermostat it commands
// The ten thermostats of the bridge's memory figure: 127.0.0.192 to .199, then .204 and .205.
constexpr const char *BridgeBenchPolled[] = {"127.0.0.192", "127.0.0.193", "127.0.0.194", "127.0.0.195", "127.0.0.196",
                                             "127.0.0.197", "127.0.0.198", "127.0.0.199", "127.0.0.204", "127.0.0.205"};
constexpr char FirstRunSim[] = "127.0.0.126";         // the console simulator started as scripts/run.sh starts it
constexpr char OperationEndE2eSim[] = "127.0.0.140";
constexpr char OperationEndE2eOther[] = "127.0.0.141"; // a second thermostat, asked while a retry waits
constexpr char CliRunnerSim[] = "127.0.0.150";         // the command runners' thermostat
constexpr char CliRunnerNobody[] = "127.0.0.151";      // nothing listens here
constexpr char CliRunnerService[] = "127.0.0.152";     // the web service of the runners' upload
constexpr char CliRunnerSecond[] = "127.0.0.153";      // a second thermostat heard by a discovery
constexpr char CliRunnerRefusing[] = "127.0.0.154";    // sends beacons, refuses connections
constexpr char CliE2eSim[] = "127.0.0.160";            // the window's and the command line's thermostat
constexpr char CliE2eOther[] = "127.0.0.161";          // a thermostat the settings file makes active
constexpr char CliE2eFound[] = "127.0.0.162";          // thermostats found by a discovery
constexpr char CliE2eFoundSecond[] = "127.0.0.163";
constexpr char AddressFormsCli[] = "127.0.0.170";         // the command line's thermostat that no other form may reach
constexpr char AddressFormsWindow[] = "127.0.0.171";      // the window's
constexpr char AddressFormsClient[] = "127.0.0.172";      // the connection's
constexpr char CliRunnerScripted[] = "127.0.0.175";       // a thermostat that answers as its test scripts it
constexpr char CliFlood[] = "127.0.0.176";                // a thermostat that floods the command line with lines
constexpr char LockedDialogsSim[] = "127.0.0.190";        // the thermostat that holds the connection open
constexpr char LockedDialogsService[] = "127.0.0.191";    // the web service's address (nothing is sent there)
constexpr char TabPictures[] = "127.0.0.200";             // the simulated thermostat the pictures show
constexpr char TabPicturesOther[] = "127.0.0.201";        // a known thermostat that is only listed
constexpr char StatusOperationsSim[] = "127.0.0.202";     // the thermostat of the status operations
constexpr char StatusOperationsService[] = "127.0.0.203"; // the web service of the send's upload
constexpr char ProgramOperationsSim[] = "127.0.0.210";    // the thermostat of the program read and write
constexpr char CliNetworkSim[] = "127.0.0.216";           // the module that network get and set read and write
constexpr char DiscoveryE2eManyFirst[] = "127.0.0.224"; // twelve thermostats found together: this and the eleven after
constexpr char DiscoveryE2eManyRefusingFirst[] =
    "127.0.0.236"; // twelve that send beacons and refuse: this and eleven after
constexpr char MqttBroker[] = "127.0.0.250";              // the broker of the MQTT connection's tests
constexpr char BridgeE2eBroker[] = "127.0.0.251";         // the broker of the bridge's end-to-end tests
constexpr char BridgeE2eSim[] = "127.0.0.177";            // the thermostat the bridge serves
constexpr char BridgeE2eSecondSim[] = "127.0.0.178";      // a second one, for a list that changes
constexpr char ServedThermostatSim[] = "127.0.0.179";     // the thermostat of the bridge's per-thermostat service

// UDP ports on which a test executable listens for beacons, one each, so that executables
// running together never hear each other's (the tool itself listens on 55555).
constexpr unsigned short SensorsTabBeaconPort = 55601;
constexpr unsigned short DiscoveryE2eBeaconPort = 55602;
constexpr unsigned short BeaconListenerPort = 55603;
constexpr unsigned short SimBeaconPort = 55604;
constexpr unsigned short DiscoveryBenchBeaconPort = 55605;
constexpr unsigned short CliRunnerBeaconPort = 55606;
constexpr unsigned short CliE2eBeaconPort = 55607;

// TCP ports of the MQTT brokers the tests start (a broker's usual port may be taken by a real one).
constexpr unsigned short MqttBrokerPort = 51883;
constexpr unsigned short BridgeE2eBrokerPort = 51884;
constexpr unsigned short BridgeBenchBrokerPort = 51885;
} // namespace Loopback
