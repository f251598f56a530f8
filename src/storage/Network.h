#pragma once
// Network reachability: 1 reachable, 0 connected but the public host did not answer
// (thorough check only), -1 no network connection.
// Tests and machines without internet set ONDRELO_NETWORK_CHECK to "1", "0" or "-1"
// to fix the answer.
int CheckNetworkConnectivity(bool thorough);
