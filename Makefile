# Two entry points: `make run` and `make test`. Both install what is missing first.
# `make install` puts the calculator on the system (PREFIX=/some/dir, DESTDIR=/staging);
# `make uninstall` takes back exactly the files that install wrote.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps test-deps configure build run test test-dates install uninstall package test-clean-root clean

all: build

# What building and running need; test-deps adds what the tests need.
deps:
	bash scripts/install-deps

test-deps:
	bash scripts/install-deps --tests

# A first configure without the test tools leaves the tests out; `make test` turns them
# on, and later configures keep what the build tree has.
configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  $(if $(wildcard $(BUILD)/CMakeCache.txt),,-DLOANCALC_TESTS=OFF)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/loancalc ]; then \
	  exec $(BUILD)/loancalc; \
	else \
	  echo "The desktop window is not built yet; the command-line tool can already calculate:"; \
	  $(BUILD)/loancalc-cli schedule --principal 1000000 --rate 4.9 --months 240 | head -c 600; echo; \
	fi

test: test-deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLOANCALC_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The whole suite again with the clock at the turns of the year, a leap day and a
# summer's day far ahead.
TEST_DATES = "2027-01-01 00:00:30" "2027-12-31 23:59:30" "2028-02-29 12:00:00" "2031-07-15 12:00:00"
test-dates: test
	bash scripts/test-at-dates $(TEST_DATES)

# The programs, the desktop entry, the icons, the help pages and the manual pages; the
# list of what went where is $(BUILD)/install_manifest.txt.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

# A Debian package of the programs and their files, installing into /usr:
# $(BUILD)/loancalc_<version>_<arch>.deb (then: sudo apt install ./$(BUILD)/loancalc_*.deb).
package: build
	cd $(BUILD) && cpack -G DEB

# The package in a fresh minimal Debian root: installed with apt, the calculator started
# there under Xvfb; screenshots in $(BUILD)/clean-root/. Needs root and the network and
# takes minutes, so it is not part of `make test`.
test-clean-root: package
	bash tests/install/clean_root.sh "$$(ls -t $(BUILD)/loancalc_*.deb | head -1)" $(BUILD)/clean-root

# Removes the files the last install listed in its manifest, and nothing else.
uninstall:
	cmake --build $(BUILD) --target uninstall

clean:
	rm -rf $(BUILD)
