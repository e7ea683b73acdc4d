# Two entry points: `make run` and `make test`. Both install what is missing first.
# `make install` installs what has install rules.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: all deps configure build run test install clean

all: build

deps:
	bash scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/loancalc ]; then \
	  exec $(BUILD)/loancalc; \
	else \
	  echo "The desktop window is not built yet; the command-line tool can already calculate:"; \
	  $(BUILD)/loancalc-cli schedule --principal 1000000 --rate 4.9 --months 240 | head -c 600; echo; \
	fi

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Installs what has install rules (so far the manual pages); PREFIX=/some/dir to choose.
install: build
	cmake --install $(BUILD) $(if $(PREFIX),--prefix $(PREFIX))

clean:
	rm -rf $(BUILD)
