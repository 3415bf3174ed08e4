#!/usr/bin/env python3
"""The host benchmarks (HostBench.h) lay this out under the name of each of the back end's script
agents in the scripts folder of their recording runs: it writes the input the host gave the agent to
$VELTRO_BENCH_RECORD/script-<time>-<name> and runs the agent of that name in
$VELTRO_BENCH_SCRIPTS on the same input, passing on its outputs and exit status."""

import os
import subprocess
import sys
import time

name = os.path.basename(__file__)
data = sys.stdin.buffer.read()
with open(os.path.join(os.environ["VELTRO_BENCH_RECORD"], "script-%d-%s" % (time.time_ns(), name)), "wb") as out:
    out.write(data)
agent = subprocess.run([sys.executable, os.path.join(os.environ["VELTRO_BENCH_SCRIPTS"], name)], input=data,
                       capture_output=True)
sys.stdout.buffer.write(agent.stdout)
sys.stderr.buffer.write(agent.stderr)
sys.exit(agent.returncode)
