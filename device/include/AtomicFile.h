#pragma once
// Atomic file writing: a file written through this pair holds either its former or
// its complete new contents, also when the process dies during the write.
//
// fopenAtomic opens a temporary file beside the target ("<path>.tmpXXXXXX") in the
// given mode. Modes "w"/"wb"/"w+" start empty; "a"/"ab"/"a+"/"r+"/... start from a copy
// of the target (empty when there is none). A read-only mode ("r", "rb") opens the target
// itself. fcloseAtomic flushes, syncs, closes and renames the temporary over the target
// (syncing the folder too); it returns 0 on success and EOF (-1) on failure, when the
// target is left as it was. fabandonAtomic closes and removes the temporary without
// touching the target.
#include <cstdio>

FILE* fopenAtomic(const char* path, const char* mode);
int fcloseAtomic(FILE* file);
void fabandonAtomic(FILE* file);
