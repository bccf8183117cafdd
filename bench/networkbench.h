#pragma once

class E2eFixture;

// Times the Network tab's read and write batches against the fixture's simulated module and
// prints the figures. Returns false when a batch did not complete.
bool BenchNetworkTab(E2eFixture &fixture);
