// roots.cpp - not yet written.
