#pragma once

// Times discoveries of ten simulated thermostats, from the end of listening to the last name in
// the sensor list (the median of a few), and filling the list with 200 known thermostats; prints the figures. False,
// after saying why, when the discovery did not complete.
bool BenchDiscovery();
