# Two entry points: `make run` builds and starts the program, `make test` builds and runs every test.
JOBS ?= $(shell nproc)
BUILD := build
ASAN := build-asan
FUZZ := build-fuzz

.PHONY: run test build asan fuzz format format-check deps install clean

deps:
	@scripts/deps.sh

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@$(BUILD)/vellumax $(ARGS)

asan: deps
	@cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DVX_SANITIZE=ON >/dev/null
	@cmake --build $(ASAN) -j $(JOBS)

fuzz: deps
	@JOBS=$(JOBS) scripts/fuzz.sh $(FUZZ)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

format-check:
	@scripts/format_check.sh

# The sanitizer build runs the unit tests, the fuzz targets run briefly, and the normal build runs
# every test last (unit, end-to-end in tmux, and the CUPS run), so its summary closes the output.
test: build asan format-check
	@$(MAKE) --no-print-directory fuzz
	@cd $(ASAN) && ctest --output-on-failure -j $(JOBS) -L unit
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	@cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(ASAN) $(FUZZ)
