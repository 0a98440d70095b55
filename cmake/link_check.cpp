// SPDX-License-Identifier: GPL-3.0-or-later
// The empty program each layer's library is linked whole into, to prove it needs nothing above.
int main() { return 0; }
