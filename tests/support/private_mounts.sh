#!/bin/sh
# Starts a test program in a mount namespace of its own (as the root of a user namespace of its own when it
# is not root), where it may mount small file systems that nobody else sees and that vanish with it. Where
# the system allows no such namespace the program runs as it is, and its tests that need one are skipped.
if unshare --map-root-user --mount true 2>/dev/null; then
    export TAVRIN_PRIVATE_MOUNTS=1
    exec unshare --map-root-user --mount "$@"
fi
exec "$@"
