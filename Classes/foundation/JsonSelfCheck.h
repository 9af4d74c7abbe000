// A small self-check of the JSON library, printed to standard output.
#pragma once

void readJson();
void writeJson();
void testJson();
