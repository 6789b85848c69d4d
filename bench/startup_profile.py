# SPDX-License-Identifier: MIT
"""Tables for bench/startup-profile.sh: where the program's start-up spends
memory and time beyond what a bare Qt window spends.

  startup_profile.py memory SETTINGS_MAPS BARE_MAPS
  startup_profile.py cpu SETTINGS_PERF BARE_PERF RUNS FREQUENCY
"""

import collections
import glob
import re
import subprocess
import sys


def memory_group(name, twins):
    base = name.rsplit('/', 1)[-1]
    if name == '[heap]':
        return 'heap: small blocks (malloc arena)'
    if name == '[anon]':
        return 'large blocks (own mappings) and other anonymous memory'
    if base.startswith('memfd:') or 'SYSV' in name:
        return 'window pixels shared with the X server'
    if re.search(r'\.(ttf|otf|ttc|pfb|t1)$', base):
        return 'font files'
    if base.startswith('libQt6'):
        return 'Qt libraries'
    if base in twins:
        return "the program's own code and data"
    if re.match(r'(ld-linux|libc\.|libm\.|libstdc\+\+|libgcc_s)', base):
        return 'C and C++ runtime'
    if base.startswith('libjpeg'):
        return 'libjpeg'
    if name in ('[stack]', '[vdso]', '[vvar]', '[vsyscall]'):
        return 'stack and kernel pages'
    return 'other libraries and files'


def read_smaps(path):
    """Resident KiB per mapped name."""
    resident = collections.Counter()
    name = None
    with open(path) as f:
        for line in f:
            head = re.match(r'^[0-9a-f]+-[0-9a-f]+ \S+ \S+ \S+ \S+\s*(.*)$', line)
            if head:
                name = head.group(1) or '[anon]'
                continue
            rss = re.match(r'^Rss:\s+(\d+) kB', line)
            if rss:
                resident[name] += int(rss.group(1))
    return resident


def read_malloc(path):
    with open(path) as f:
        return {k: int(v) // 1024 for k, v in (line.split() for line in f)}


def one(folder, moment):
    found = sorted(glob.glob(f'{folder}/{moment}.*.smaps'))
    if not found:
        sys.exit(f'startup_profile: no {moment} memory map in {folder}')
    return read_smaps(found[-1]), read_malloc(found[-1][:-len('.smaps')] + '.malloc')


def memory(settings_folder, bare_folder):
    twins = {'bench_startup_settings', 'bench_startup_bare'}
    for moment, title in (('paint', 'at the first paint'), ('end', 'at the end, where the peak is')):
        s_maps, s_malloc = one(settings_folder, moment)
        b_maps, b_malloc = one(bare_folder, moment)
        groups = collections.defaultdict(lambda: [0, 0])
        libraries = collections.defaultdict(lambda: [0, 0])
        for i, maps in enumerate((s_maps, b_maps)):
            for name, kib in maps.items():
                group = memory_group(name, twins)
                groups[group][i] += kib
                if group == 'other libraries and files':
                    libraries[name.rsplit('/', 1)[-1]][i] += kib
        print(f'\nResident memory {title}, KiB')
        print(f'  {"":58s} {"program":>8s} {"bare":>8s} {"more":>7s}')
        for group, (s, b) in sorted(groups.items(), key=lambda kv: kv[1][1] - kv[1][0]):
            print(f'  {group:58s} {s:8d} {b:8d} {s - b:+7d}')
        s_total, b_total = sum(s_maps.values()), sum(b_maps.values())
        print(f'  {"total":58s} {s_total:8d} {b_total:8d} {s_total - b_total:+7d}  ratio {s_total / b_total:.3f}')
        other = [kv for kv in sorted(libraries.items(), key=lambda kv: -abs(kv[1][0] - kv[1][1]))[:4]
                 if kv[1][0] != kv[1][1]]
        if other:
            print('  of the other libraries, the largest differences: ' + ', '.join(f'{n} {s - b:+d}' for n, (s, b) in other))
        print(f'  malloc holds {s_malloc["in_use"]} KiB ({s_malloc["mapped"]} in own mappings), '
              f'bare {b_malloc["in_use"]} KiB; free inside the arena {s_malloc["heap_free"]} vs {b_malloc["heap_free"]} KiB')


def cpu_group(dso, twins):
    if dso.startswith('[kernel'):
        return 'kernel: page faults, mapping files, scheduling'
    if dso.startswith('ld-linux'):
        return 'dynamic loader: binding symbols'
    if re.match(r'(libc\.|libm\.|libstdc\+\+|libgcc_s)', dso):
        return 'C and C++ runtime: malloc, copies, strings'
    if dso.startswith('libQt6'):
        return 'Qt libraries'
    if re.match(r'(libfontconfig|libfreetype|libharfbuzz|libexpat|libpng)', dso):
        return 'fonts: fontconfig, FreeType, HarfBuzz'
    if re.match(r'(libxcb|libX|libxkb)', dso):
        return 'X11 and xcb'
    if dso.startswith('libjpeg'):
        return 'libjpeg'
    if dso in twins:
        return "the program's own code"
    return 'other'


def perf_samples(data, sort):
    out = subprocess.run(['perf', 'report', '-i', data, '--sort', sort, '-q', '-n'],
                         capture_output=True, text=True, check=True).stdout
    samples = collections.Counter()
    for line in out.splitlines():
        fields = line.split(None, 2)
        if len(fields) == 3 and fields[0].endswith('%'):
            samples[' '.join(fields[2].split())] += int(fields[1])
    return samples


def cpu(settings_data, bare_data, runs, frequency):
    twins = {'bench_startup_settings', 'bench_startup_bare'}
    per_run_ms = 1000.0 / (int(runs) * int(frequency))
    s_dso, b_dso = perf_samples(settings_data, 'dso'), perf_samples(bare_data, 'dso')
    groups = collections.defaultdict(lambda: [0, 0])
    for i, samples in enumerate((s_dso, b_dso)):
        for dso, n in samples.items():
            groups[cpu_group(dso, twins)][i] += n
    print('\nCPU per start up to the first paint, ms')
    print(f'  {"":58s} {"program":>8s} {"bare":>8s} {"more":>7s}')
    for group, (s, b) in sorted(groups.items(), key=lambda kv: kv[1][1] - kv[1][0]):
        print(f'  {group:58s} {s * per_run_ms:8.1f} {b * per_run_ms:8.1f} {(s - b) * per_run_ms:+7.1f}')
    s_total, b_total = sum(s_dso.values()), sum(b_dso.values())
    print(f'  {"total":58s} {s_total * per_run_ms:8.1f} {b_total * per_run_ms:8.1f} '
          f'{(s_total - b_total) * per_run_ms:+7.1f}  ratio {s_total / b_total:.3f}')
    s_sym, b_sym = perf_samples(settings_data, 'dso,sym'), perf_samples(bare_data, 'dso,sym')
    print('\n  the functions that cost most beyond the bare window, ms per start:')
    for name in sorted(set(s_sym) | set(b_sym), key=lambda k: b_sym[k] - s_sym[k])[:12]:
        print(f'    {(s_sym[name] - b_sym[name]) * per_run_ms:+6.2f}  {name[:100]}')


if __name__ == '__main__':
    if len(sys.argv) == 4 and sys.argv[1] == 'memory':
        memory(sys.argv[2], sys.argv[3])
    elif len(sys.argv) == 6 and sys.argv[1] == 'cpu':
        cpu(*sys.argv[2:])
    else:
        sys.exit(__doc__)
