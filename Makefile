# Two commands set everything up on a fresh machine: `make play` and `make test`.
BUILD      ?= build
SAN_BUILD  ?= build-asan
FUZZ_SECONDS ?= 30
SOAK_LEVELS ?= 1000
JOBS       ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_GEN  := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all deps configure build play test balance-check balance test-sanitize fuzz soak bench package format clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSWARM_WERROR=ON >/dev/null

configure: deps $(BUILD)/CMakeCache.txt

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

play: build
	@$(BUILD)/swarm

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The balance rule that content changes must keep: without adverts the greedy bot clears each of the
# first 30 levels within three tries, seeds 1 to 3 (three headless runs at once, about 15 s on two cores).
balance-check: build
	@scripts/balance.py --check --swarm $(BUILD)/swarm

# The whole balance report: tables, rules and the plots in docs/balance/ (about a minute on all cores).
balance: build
	@scripts/balance.py --swarm $(BUILD)/swarm

# The sanitizer build: clang, ASan and UBSan at -O1, with libFuzzer's coverage hooks in the game's
# libraries, so that the whole suite runs under the sanitizers and the fuzz targets (tests/fuzz/) link
# against the same libraries; CI compiles the game once for both.
SAN_CONFIGURE = CC=clang CXX=clang++ cmake -S . -B $(SAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only" -DSWARM_FUZZ=ON -DSWARM_WERROR=ON >/dev/null

test-sanitize: deps
	@$(SAN_CONFIGURE)
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target swarm-tests swarm
	@cd $(SAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp ctest --output-on-failure -j $(JOBS)

# Every fuzz target for FUZZ_SECONDS, two at a time.
fuzz: deps
	@$(SAN_CONFIGURE)
	@cmake --build $(SAN_BUILD) -j $(JOBS) --target swarm-fuzz
	@scripts/fuzz $(SAN_BUILD) $(FUZZ_SECONDS) 2

# SOAK_LEVELS levels headless with the greedy bot; prints the memory growth and the peak. Not in CI.
soak: build
	@scripts/soak $(BUILD)/swarm $(SOAK_LEVELS)

bench: build
	@$(BUILD)/swarm-bench

# A .deb of the installed game (bin/swarm, its content, the desktop entry, icon and AppStream file)
# in $(BUILD)/, through CPack.
package: build
	@cd $(BUILD) && cpack -G DEB

format:
	@git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	@rm -rf $(BUILD) $(SAN_BUILD)
